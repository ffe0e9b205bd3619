// The program as main() builds it, with the Qt printer as its printer, reaches the parts behind
// Qt Charts, Qt Svg, Qt PrintSupport and Qt SerialPort directly: the main menu opens the Cruise
// Review on the demo cruise, the printer prints, and "Serial device..." opens the device dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/program.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/main_menu_window.h"
#include "ui/qt_printer.h"
#include "ui/review_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// The program's windows on the demo cruise, the printer as main() makes it.
struct RigAndPrinter {
  test::TestRig rig;
  QtPrinter printer{rig.prompter};
};
struct DemoProgram : RigAndPrinter, test::WindowedProgram {
  QApplication& app = test::UiTestApp();

  DemoProgram()
      : WindowedProgram(Ports{rig.files, rig.clock, rig.prompter, rig.serial, rig.dialogs,
                              rig.launcher, printer}) {
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    start();
  }
  void openReview() { QTest::mouseClick(windows.menu().reviewButton(), Qt::LeftButton); }
  // Clicks "Serial device..." beside Comport 1 and returns the class of the dialog that opened
  // ("" for none), closing it.
  std::string openSerialDevices() {
    windows.editor().field(EditorField(kComport))->setText("1");
    std::string opened;
    QTimer::singleShot(50, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
    });
    windows.editor().findChild<QPushButton*>("serialDevice")->click();
    return opened;
  }
};

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {pdf, "-"});
  EXPECT_TRUE(process.waitForFinished(30000));
  return QString::fromLatin1(process.readAllStandardOutput());
}

TEST(ProgramParts, TheProgramServesTheReviewThePrinterAndTheSerialDialog) {
  DemoProgram d;
  d.openReview();
  ReviewWindow* review = d.windows.reviewIfBuilt();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(review->isVisible());
  EXPECT_EQ(review->windowTitle(), "Cruise Review");
  // The review core read the demo cruise through the program's files.
  QComboBox* history = nullptr;
  for (QComboBox* box : review->findChildren<QComboBox*>())
    if (box->accessibleName() == "History") history = box;
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->count(), 5);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("lines.pdf");
  d.printer.printToPdf(pdf);
  EXPECT_TRUE(d.printer.setFont("COURIER NEW", 12));
  EXPECT_TRUE(d.printer.printLine("Printed by the program"));
  EXPECT_TRUE(d.printer.endDocument());
  EXPECT_TRUE(PdfText(pdf).contains("Printed by the program"));

  EXPECT_EQ(d.openSerialDevices(), "ravo::SerialDeviceDialog");
}

}  // namespace
}  // namespace ravo
