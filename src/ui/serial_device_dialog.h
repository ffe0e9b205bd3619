#pragma once
// "Serial device...", beside the settings editor's Comport: lists the machine's serial devices
// (QSerialPortInfo: USB adapters and built-in ports, with description, maker and serial number)
// and links $RAVO_HOME/comN to the chosen one, through its /dev/serial/by-id name when it has
// one. A device that no listing shows (a pseudo-terminal) can be typed as a path.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "platform/serial_port_link.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ravo {

// Where the dialog finds devices: the system's, or a test's.
struct SerialDeviceSource {
  std::function<std::vector<SerialDevice>()> list;
  std::string byIdDir = kSerialByIdDir;
};
// The machine's serial devices as QSerialPortInfo reports them.
SerialDeviceSource SystemSerialDevices();

class SerialDeviceDialog : public QDialog {
  Q_OBJECT
 public:
  SerialDeviceDialog(int port, SerialDeviceSource source, QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  QLineEdit* path() const { return path_; }
  QPushButton* linkButton() const { return link_; }
  QLabel* status() const { return status_; }

  // Links comN to the device in the path box; true when the link was written.
  bool linkChosen();

 private:
  void fill();
  void showCurrentLink();

  int port_;
  SerialDeviceSource source_;
  QLabel* current_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* link_ = nullptr;
};

// Opens the dialog for the port a Comport text names (or says why it cannot).
void ChooseSerialDevice(QWidget* parent, const std::string& comportText,
                        const SerialDeviceSource& source = SystemSerialDevices());

}  // namespace ravo
