// The parts behind Qt Charts, Qt Svg, Qt PrintSupport and Qt SerialPort come from
// libravo-on-demand.so: the library the build lays down beside the program serves the review, the
// printer and the serial device dialog; a library that cannot be loaded is named with the
// loader's reason wherever a part is asked for, and a station saved meanwhile loses nothing.
// (The other ui tests use the parts linked in; these load the library.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/program.h"
#include "output/output_fixture.h"
#include "output/station_save.h"
#include "support/scoped_locale.h"
#include "support/test_rig.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/main_menu_window.h"
#include "ui/modal_state.h"
#include "ui/on_demand_library.h"
#include "ui/on_demand_printer.h"
#include "ui/program_windows.h"
#include "ui/qt_text.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// The program's windows on the demo cruise, the printer as main() makes it.
struct DemoProgram {
  QApplication& app = test::UiTestApp();
  test::TestRig rig;
  OnDemandPrinter printer{rig.prompter};
  Program p{Ports{rig.files, rig.clock, rig.prompter, rig.serial, rig.dialogs, rig.launcher,
                  printer}};
  ModalState modal;
  FormHost host{p.s, modal};
  ProgramWindows windows = AddProgramWindows(host, p);

  DemoProgram() {
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartProgram(p);
    host.afterEvent();
  }
  void openReview() { QTest::mouseClick(windows.menu().reviewButton(), Qt::LeftButton); }
  // Clicks "Serial device..." beside Comport 1 and returns the class of the dialog that opened
  // ("" for none), closing it.
  std::string openSerialDevices() {
    windows.editor().field(209)->setText("1");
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

TEST(OnDemand, TheLibraryBesideTheProgramServesTheReviewThePrinterAndTheSerialDialog) {
  test::UiTestApp();
  const QString path = OnDemandLibraryPath();
  EXPECT_TRUE(path.endsWith("/lib/ravo/libravo-on-demand.so")) << path.toStdString();
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  const OnDemandSource library(path);
  QString why;
  OnDemandParts* parts = LoadOnDemandParts(why);
  ASSERT_NE(parts, nullptr) << why.toStdString();
  EXPECT_NE(parts, &LinkedOnDemandParts());
  EXPECT_EQ(LoadOnDemandParts(why), parts);  // loaded once
  // A program built from other headers is refused its parts.
  const auto entry = reinterpret_cast<OnDemandEntry>(QLibrary(path).resolve(kOnDemandEntry));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry("a stamp of other headers"), nullptr);
  EXPECT_EQ(entry(nullptr), nullptr);

  DemoProgram d;
  d.openReview();
  ASSERT_NE(d.windows.reviewIfBuilt(), nullptr);
  QWidget& review = d.windows.reviewIfBuilt()->widget();
  EXPECT_TRUE(review.isVisible());
  EXPECT_EQ(review.windowTitle(), "Cruise Review");
  EXPECT_TRUE(review.inherits("ravo::ReviewWindow"));
  // The library's copy of the review core read the demo cruise through the program's files.
  QComboBox* history = nullptr;
  for (QComboBox* box : review.findChildren<QComboBox*>())
    if (box->accessibleName() == "History") history = box;
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->count(), 5);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("lines.pdf");
  d.printer.printToPdf(pdf);
  EXPECT_TRUE(d.printer.setFont("COURIER NEW", 12));
  EXPECT_TRUE(d.printer.printLine("Printed by the library"));
  EXPECT_TRUE(d.printer.endDocument());
  EXPECT_TRUE(PdfText(pdf).contains("Printed by the library"));

  EXPECT_EQ(d.openSerialDevices(), "ravo::SerialDeviceDialog");
}

// What the analyst is told when a part is asked for: title and whole text.
struct Told {
  std::string title, prompt;
};

std::vector<Told> TellsSince(const test::ScriptedPrompter& prompter, size_t from) {
  std::vector<Told> told;
  for (size_t i = from; i < prompter.asked().size(); ++i) {
    const test::Question& q = prompter.asked()[i];
    EXPECT_EQ(q.buttons, Buttons::Ok) << q.prompt;
    EXPECT_EQ(q.icon, Icon::Exclamation) << q.prompt;
    told.push_back({q.title, q.prompt});
  }
  return told;
}

TEST(OnDemand, ALibraryThatCannotLoadIsNamedWithTheReasonWhereverAPartIsAskedFor) {
  QTemporaryDir dir;
  const QString notALibrary = dir.filePath("libravo-on-demand.so");
  {
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a shared object\n");
  }
  const struct {
    QString path;
    std::string reason;  // in the loader's words
  } cases[] = {{dir.filePath("missing/libravo-on-demand.so"), "there is no such file"},
               {notALibrary, "file too short"}};
  // The loader's words are in the language of the analyst's locale: these are the C locale's.
  const test::ScopedLocale english("C", LC_MESSAGES);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const OnDemandSource broken(c.path);
    DemoProgram d;
    d.rig.prompter.allowAny();
    const std::string path = FromQt(c.path);

    d.openReview();
    d.openReview();  // tried again, told again
    EXPECT_EQ(d.windows.reviewIfBuilt(), nullptr);
    EXPECT_TRUE(d.windows.menu().isVisible());
    EXPECT_EQ(d.openSerialDevices(), "");
    d.printer.selectPrinter(nullptr);

    const std::vector<Told> told = TellsSince(d.rig.prompter, 0);
    ASSERT_EQ(told.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Cruise Review", "The Cruise Review could not be opened: "},
        {"Cruise Review", "The Cruise Review could not be opened: "},
        {"Serial device", "The serial device list could not be opened: "},
        {"Printer", "The printer selection could not be opened: "}};
    for (size_t i = 0; i < told.size(); ++i) {
      EXPECT_EQ(told[i].title, expected[i].first);
      EXPECT_EQ(told[i].prompt.rfind(expected[i].second, 0), 0u) << told[i].prompt;
      EXPECT_NE(told[i].prompt.find(path), std::string::npos) << told[i].prompt;
      EXPECT_NE(told[i].prompt.find(c.reason), std::string::npos) << told[i].prompt;
    }
  }
}

TEST(OnDemand, AStationSavedWhileThePrintingCannotLoadIsWrittenWholeAndToldOncePerDocument) {
  test::UiTestApp();
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing/libravo-on-demand.so");
  const OnDemandSource broken(missing);
  test::TestRig rig;
  OnDemandPrinter printer(rig.prompter);
  Session s{Ports{rig.files, rig.clock, rig.prompter, rig.serial, rig.dialogs, rig.launcher,
                  printer}};
  test::SetUpStation007(s, rig.home, 12);
  rig.home.write(test::kChlDir + "chl007", {"93.3 70.0"});
  s.whatsNext.check2[0].checked = true;  // print the report
  s.whatsNext.select(0);                 // "&Next Station": the save ends the document
  rig.prompter.allowAny();

  SaveStation(s);
  EXPECT_TRUE(s.id.stationSaved);
  EXPECT_EQ(rig.home.read(test::kChlDir + "chl007").size(), 5u + 12u);
  EXPECT_EQ(rig.home.read(test::kChlDir + "chl007.prn").size(), 14u + 12u);
  std::vector<Told> told = TellsSince(rig.prompter, 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].title, "Printer");
  const std::string& prompt = told[0].prompt;
  EXPECT_EQ(prompt.rfind("The printer could not be started: ", 0), 0u) << prompt;
  EXPECT_NE(prompt.find(FromQt(missing)), std::string::npos) << prompt;
  EXPECT_TRUE(prompt.ends_with(
      " The report is still written to its files; this printout is left unfinished."))
      << prompt;

  // The next document tries the library again, and says so again.
  EXPECT_FALSE(printer.printLine("again"));
  EXPECT_FALSE(printer.printLine("and again"));
  EXPECT_FALSE(printer.endDocument());
  EXPECT_TRUE(printer.endDocument());  // nothing open
  EXPECT_EQ(TellsSince(rig.prompter, 1).size(), 1u);
}

}  // namespace
}  // namespace ravo
