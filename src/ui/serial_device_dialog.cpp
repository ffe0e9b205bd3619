/*
 * Lets the user point a comport's link at a serial device, picked from a list or typed as a path.
 * Both ways meet in the path box: selecting a row copies its device name there, and linkChosen()
 * reads only that box, looks up the stable name and writes the link. fill() rebuilds the list from
 * the source's function and ends in showCurrentLink(), so Refresh also reads again what the port
 * links to. ChooseSerialDevice() checks the comport text before it runs the dialog modally.
 */
#include "ui/serial_device_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/serial_port_link.h"
#include "text/numbers.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"

namespace ravo {
namespace {

// The order here is the order of the header labels. kColumns stays last, since its value (5) is
// the column count and the bound of the resize loop.
enum Column { kDevice, kDescription, kMaker, kSerial, kStable, kColumns };

// A path as the analyst knows it: ~/.ravo/com1 rather than /home/analyst/.ravo/com1.
QString ForDisplay(const std::string& path) {
  // The slash belongs to the prefix compared: with home /home/analyst, /home/analyst2/x stays
  // whole, while /home/analyst/.ravo/com1 loses 13 characters and becomes ~/.ravo/com1.
  const QString p = ToQt(path), home = QDir::homePath();
  return p.startsWith(home + "/") ? "~" + p.mid(home.size()) : p;
}

}  // namespace

SerialDeviceSource SystemSerialDevices() {
  SerialDeviceSource source;
  source.list = [] {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
      const QString device = info.portName();  // COM3, as the home's comN file names it
#else
      // The full path, such as /dev/ttyUSB0, where portName() would give only ttyUSB0.
      const QString device = info.systemLocation();
#endif
      devices.push_back({FromQt(device), FromQt(info.description()),
                         FromQt(info.manufacturer()), FromQt(info.serialNumber())});
    }
    return devices;
  };
  return source;
}

SerialDeviceDialog::SerialDeviceDialog(int port, SerialDeviceSource source, QWidget* parent)
    : QDialog(parent), port_(port), source_(std::move(source)) {
  setObjectName("SerialDeviceDialog");
  setWindowTitle(QString("Serial device for Comport %1").arg(port));
  auto* intro = new QLabel(
      QString("Choose the fluorometer's serial device. Ravo reads Comport %1 from the device "
              "that %2 links to; a USB adapter is linked by its stable name, so that "
              "replugging it keeps the link.")
          .arg(port)
          .arg(ForDisplay(PortLinkPath(port))));
  intro->setWordWrap(true);
  current_ = new QLabel;
  current_->setObjectName("currentLink");
  current_->setWordWrap(true);

  list_ = new QTreeWidget;
  list_->setObjectName("devices");
  list_->setRootIsDecorated(false);
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels({"Device", "Description", "Maker", "Serial number", "Stable name"});
  list_->setAccessibleName("Serial devices");
  // With no current row the item is null, and the path box then keeps what it holds. path_ is
  // created further down, so the list must not be filled before that.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) path_->setText(item->text(kDevice));
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (linkChosen()) accept();
  });

  path_ = new QLineEdit;
  path_->setObjectName("devicePath");
#ifdef Q_OS_WIN
  path_->setPlaceholderText("COM3, or any COM port name");
#else
  path_->setPlaceholderText("/dev/ttyUSB0, or any device path");
#endif
  auto* form = new QFormLayout;
  auto* pathLabel = new QLabel("Device &path:");
  pathLabel->setBuddy(path_);
  form->addRow(pathLabel, path_);

  status_ = new QLabel;
  status_->setObjectName("status");
  status_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox;
  link_ = buttons->addButton(QString("&Link to Comport %1").arg(port), QDialogButtonBox::AcceptRole);
  link_->setObjectName("link");
  QPushButton* again = buttons->addButton("&Refresh", QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  // The button box's accepted() is left unconnected. Only a link that was written closes the
  // dialog; after a failure it stays open with the reason in status_.
  connect(link_, &QPushButton::clicked, this, [this] {
    if (linkChosen()) accept();
  });
  connect(again, &QPushButton::clicked, this, [this] { fill(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QVBoxLayout(this);
  top->addWidget(intro);
  top->addWidget(current_);
  top->addWidget(list_, 1);
  top->addLayout(form);
  top->addWidget(status_);
  top->addWidget(buttons);
  // Comes after the widgets are built, as it writes to list_, status_ and current_.
  fill();
  resize(760, 360);
}

void SerialDeviceDialog::fill() {
  list_->clear();
  // Calling an empty std::function throws, so a source without a list function counts as one with
  // no devices.
  const std::vector<SerialDevice> devices = source_.list ? source_.list() : std::vector<SerialDevice>{};
  for (const SerialDevice& d : devices) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(kDevice, ToQt(d.path));
    item->setText(kDescription, ToQt(d.description));
    item->setText(kMaker, ToQt(d.manufacturer));
    item->setText(kSerial, ToQt(d.serialNumber));
    // Where the lookup gives back the device's own path, the column stays blank instead of
    // repeating the first one.
    const std::string stable = StableDevicePath(d.path, source_.byIdDir);
    item->setText(kStable, stable == d.path ? QString() : ToQt(stable));
  }
  for (int c = 0; c < kColumns; ++c) list_->resizeColumnToContents(c);
  // A list that is not empty clears the status line, so an earlier error disappears on Refresh.
  status_->setText(devices.empty()
                       ? "No serial device found. Plug the USB adapter in and press Refresh, or "
                         "type the device's path."
                       : QString());
  showCurrentLink();
}

void SerialDeviceDialog::showCurrentLink() {
  // An empty target means the port has no link.
  const std::string target = PortLinkTarget(port_);
  if (!target.empty()) {
    // One arg() call with both texts fills the two places at once, so a percent sign and digit
    // inside a path is not taken for a place to fill.
    current_->setText(QString("Now: %1 links to %2.").arg(ForDisplay(PortLinkPath(port_)), ToQt(target)));
    return;
  }
  current_->setText(QString("Now: no link; Comport %1 is %2.")
                        .arg(port_)
                        .arg(ToQt(UnlinkedPortDevices(port_))));
}

bool SerialDeviceDialog::linkChosen() {
  const std::string device = FromQt(path_->text().trimmed());
  if (device.empty()) {
    status_->setText("Choose a device in the list or type its path.");
    return false;
  }
  // Looked up from the box's text, not taken from the list's column, so a typed path gets its
  // stable name too.
  const std::string target = StableDevicePath(device, source_.byIdDir);
  std::string error;
  if (!LinkPortToDevice(port_, target, error)) {
    status_->setText(ToQt(error));
    return false;
  }
  status_->setText(QString("%1 now links to %2.").arg(ForDisplay(PortLinkPath(port_)), ToQt(target)));
  showCurrentLink();
  return true;
}

void ChooseSerialDevice(QWidget* parent, const std::string& comportText,
                        const SerialDeviceSource& source) {
  // Text that gives no number, and numbers such as 0 or -1, end in the warning; the first test
  // also guards the dereference in the second.
  const auto port = TextToInt16(comportText);
  if (!port || *port < 1) {
    QMessageBox::warning(parent, "Serial device",
                         QString("Comport \"%1\" is not a port number. Type the port number "
                                 "(1 or more) first.")
                             .arg(ToQt(comportText)));
    return;
  }
  SerialDeviceDialog dialog(*port, source, parent);
  // The constructor's resize() marks the size as asked for, so 760 by 360 is what gets fitted, cut
  // down on a smaller screen.
  FitIntoScreen(dialog);
  dialog.exec();
}

}  // namespace ravo
