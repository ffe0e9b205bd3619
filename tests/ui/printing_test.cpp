// A station saved with printing on goes through the real QtPrinter into a PDF, and the PDF's
// text, read back with poppler, holds every report line in order, in a fixed-pitch font.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "output/output_fixture.h"
#include "output/station_save.h"
#include "pdf_checks.h"
#include "platform/posix_files.h"
#include "ui/qt_printer.h"
#include "ui/qt_text.h"
#include "ui_test_app.h"

namespace ravo::test {
namespace {

QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return QString::fromLatin1(process.readAllStandardOutput());
}

// The words of each non-empty line, single blanks between them: what pdftotext -layout keeps
// exactly (its spacing is only close to the page's).
std::vector<std::string> Words(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    const QString words = ToQt(line).simplified();
    if (!words.isEmpty()) out.push_back(FromQt(words));
  }
  return out;
}

// The page text rebuilt from each word's position (pdftotext -bbox): in a fixed-pitch font every
// word starts on a whole character column, so the lines come back blank for blank. The rule of
// "=" (74 characters from column 4) gives the grid.
std::vector<std::string> LinesOnTheGrid(const QString& bbox) {
  static const QRegularExpression word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  struct Word {
    int page;
    double x, y, xMax;
    QString text;
  };
  std::vector<Word> words;
  int page = 0;
  for (const QString& line : bbox.split(QLatin1Char('\n'))) {
    if (line.contains(QLatin1String("<page "))) ++page;
    const auto m = word.match(line);
    if (m.hasMatch())
      words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4)});
  }
  // pdftotext lists words by blocks; the page is read top to bottom, left to right.
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    if (a.page != b.page) return a.page < b.page;
    if (std::abs(a.y - b.y) > 0.5) return a.y < b.y;
    return a.x < b.x;
  });
  double x0 = 0, width = 0;
  for (const Word& w : words)
    if (w.text == QString(74, QLatin1Char('='))) width = (w.xMax - w.x) / 74, x0 = w.x - 4 * width;
  EXPECT_GT(width, 0) << "no rule line found";
  if (width <= 0) return {};
  std::vector<std::string> lines;
  const Word* previous = nullptr;
  for (const Word& w : words) {
    if (!previous || w.page != previous->page || std::abs(w.y - previous->y) > 0.5)
      lines.emplace_back();
    std::string& line = lines.back();
    const double column = (w.x - x0) / width;
    EXPECT_NEAR(column, std::round(column), 0.05) << w.text.toStdString() << " is off the grid";
    line.resize(std::max(line.size(), static_cast<size_t>(std::lround(column))), ' ');
    line += FromQt(w.text);
    previous = &w;
  }
  return lines;
}

std::vector<std::string> NonEmpty(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string trimmed = line;
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (!trimmed.empty()) out.push_back(trimmed);
  }
  return out;
}

struct PrintRig {
  QApplication& app = UiTestApp();  // before the printer
  TempHome home;
  PosixFiles files;
  FixedClock clock;
  ScriptedPrompter prompter;
  FedSerialLine serial;
  FakeDialogs dialogs;
  FakeLauncher launcher;
  QtPrinter printer{prompter};
  Session s{Ports{files, clock, prompter, serial, dialogs, launcher, printer}};

  explicit PrintRig(int samples) {
    SetUpStation007(s, home, samples);
    home.write(kChlDir + "chl007", {"93.3 70.0"});
    s.whatsNext.check2[0].checked = true;
    s.whatsNext.select(0);  // "&Next Station": the save sends the document
  }
};

TEST(Printing, TheSavedStationsReportPrintsLineByLineInAFixedPitchFont) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("station.pdf");
  PrintRig rig(60);  // more lines than a page holds
  rig.printer.printToPdf(pdf);
  SaveStationAsChosen(rig.s);

  const auto report = rig.home.read(kChlDir + "chl007.prn");
  ASSERT_EQ(report.size(), 14u + 60u);
  QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  text.remove(QLatin1Char('\f'));
  std::vector<std::string> printed;
  for (const QString& line : text.split(QLatin1Char('\n'))) printed.push_back(FromQt(line));
  EXPECT_EQ(Words(printed), Words(report));
  EXPECT_EQ(LinesOnTheGrid(RunTool("pdftotext", {"-bbox", pdf, "-"})), NonEmpty(report));

  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\b")));
  const QFont font = QtPrinter::FixedFont("COURIER NEW", 12);
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  EXPECT_TRUE(QtPrinter::FixedFaces().contains(QFontInfo(font).family()));
  const QString fonts = RunTool("pdffonts", {pdf});
  QString family = QFontInfo(font).family();
  family.remove(QLatin1Char(' '));
  EXPECT_TRUE(fonts.contains(family, Qt::CaseInsensitive)) << fonts.toStdString();
}

// Whatever the desktop's own fixed-pitch font, the printout takes the first face of the list that
// is installed and fixed-pitch; install-deps brings Liberation Mono, so there is always one.
TEST(Printing, TheFixedPitchFaceIsTheFirstOfTheListThatIsInstalled) {
  UiTestApp();
  QString expected;
  for (const QString& face : QtPrinter::FixedFaces())
    if (QFontDatabase::hasFamily(face) && QFontDatabase::isFixedPitch(face)) {
      expected = face;
      break;
    }
  ASSERT_FALSE(expected.isEmpty()) << "none of the faces installed: run scripts/install-deps.sh";
  for (const char* asked : {"COURIER NEW", "No Such Face"}) {
    const QFontInfo info(QtPrinter::FixedFont(asked, 12));
    EXPECT_EQ(info.family().toStdString(), expected.toStdString()) << asked;
    EXPECT_TRUE(info.fixedPitch()) << asked;
    EXPECT_EQ(info.pointSize(), 12) << asked;
  }
}

TEST(Printing, APrinterThatCannotStartIsReportedOnceAndTheSaveGoesOn) {
  QTemporaryDir dir;
  PrintRig rig(12);
  const QString unwritable = dir.filePath("no such folder/station.pdf");
  rig.printer.printToPdf(unwritable);
  rig.prompter.allowAny();
  SaveStationAsChosen(rig.s);
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(rig.prompter.asked()[0].title, "Printer");
  EXPECT_EQ(rig.prompter.asked()[0].icon, Icon::Exclamation);
  const std::string& prompt = rig.prompter.asked()[0].prompt;
  EXPECT_EQ(prompt.rfind("The printer \"" + FromQt(unwritable) + "\" could not be started.", 0), 0u)
      << prompt;
  EXPECT_TRUE(prompt.ends_with(
      " The report is still written to its files; this printout is left unfinished."))
      << prompt;
  EXPECT_EQ(rig.home.read(kChlDir + "chl007").size(), 5u + 12u);
  EXPECT_EQ(rig.home.read(kChlDir + "chl007.prn").size(), 14u + 12u);

  // A next document that cannot start either is told once more, once.
  EXPECT_FALSE(rig.printer.printLine("again"));
  EXPECT_FALSE(rig.printer.printLine("and again"));
  EXPECT_FALSE(rig.printer.endDocument());
  EXPECT_TRUE(rig.printer.endDocument());  // nothing open
  EXPECT_EQ(rig.prompter.asked().size(), 2u);

  // The next document tries the printer again.
  rig.printer.printToPdf(dir.filePath("station.pdf"));
  EXPECT_TRUE(rig.printer.printLine("again"));
  EXPECT_TRUE(rig.printer.endDocument());
  EXPECT_EQ(rig.prompter.asked().size(), 2u);
}

TEST(Printing, EveryLineKeepsInsideThePrintableAreaWithItsMargins) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("station.pdf");
  PrintRig rig(60);
  rig.printer.printToPdf(pdf);
  SaveStationAsChosen(rig.s);
  ExpectInsideMargins(pdf, kTenMillimetres);

  // A line far wider than the page is wrapped, a little wider steps the font down; nothing of
  // either is lost.
  const QString wide = dir.filePath("wide.pdf");
  rig.printer.printToPdf(wide);
  std::string longLine;
  for (int i = 0; i < 30; ++i) longLine += "word" + std::to_string(i) + " ";
  ASSERT_TRUE(rig.printer.setFont("COURIER NEW", 12));
  ASSERT_TRUE(rig.printer.printLine(std::string(84, '=')));
  ASSERT_TRUE(rig.printer.printLine(longLine));
  ASSERT_TRUE(rig.printer.endDocument());
  ExpectInsideMargins(wide, kTenMillimetres);
  const QString text = RunTool("pdftotext", {wide, "-"}).simplified();
  EXPECT_TRUE(text.contains(QString(84, QLatin1Char('=')))) << text.toStdString();
  EXPECT_TRUE(text.contains("word0 ") && text.contains(" word29")) << text.toStdString();
}

TEST(Printing, EachPrintoutToAFileGetsAFileOfItsOwnBesideTheOneChosen) {
  QTemporaryDir dir;
  PrintRig rig(2);
  rig.printer.documentName = [] { return QStringLiteral("chl007"); };
  const QString chosen = dir.filePath("chosen.pdf");
  rig.printer.printToPdf(chosen);
  const auto print = [&rig](const std::string& line) {
    EXPECT_TRUE(rig.printer.printLine(line));
    EXPECT_TRUE(rig.printer.endDocument());
  };
  print("first printout");
  print("second printout");
  rig.printer.nameDocument("review-demo");
  print("third printout");
  print("fourth printout");

  const QStringList files = QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 4) << files.join(' ').toStdString();
  EXPECT_TRUE(RunTool("pdftotext", {chosen, "-"}).contains("first printout"));
  const QRegularExpression station("^chl007-\\d{8}-\\d{6}(-2)?\\.pdf$");
  const QRegularExpression review("^review-demo-\\d{8}-\\d{6}\\.pdf$");
  int stations = 0;
  for (const QString& f : files) {
    const QString text = RunTool("pdftotext", {dir.filePath(f), "-"});
    if (station.match(f).hasMatch()) {
      ++stations;
      EXPECT_TRUE(text.contains("second printout") || text.contains("fourth printout")) << f.toStdString();
    } else if (review.match(f).hasMatch()) {
      EXPECT_TRUE(text.contains("third printout")) << f.toStdString();
    } else {
      EXPECT_EQ(f, "chosen.pdf");
    }
  }
  EXPECT_EQ(stations, 2);

  // A name taken already gets a number; what the name cannot hold in a file name is replaced.
  const QDateTime at(QDate(2007, 7, 15), QTime(10, 42, 5));
  const QString first = QtPrinter::PrintoutFile(dir.path(), "review-demo", at);
  EXPECT_EQ(first, dir.filePath("review-demo-20070715-104205.pdf"));
  QFile(first).open(QIODevice::WriteOnly);
  EXPECT_EQ(QtPrinter::PrintoutFile(dir.path(), "review-demo", at),
            dir.filePath("review-demo-20070715-104205-2.pdf"));
  EXPECT_EQ(QtPrinter::PrintoutFile(dir.path(), "c:/a b", at), dir.filePath("c_a_b-20070715-104205.pdf"));
  EXPECT_EQ(QtPrinter::PrintoutFile(dir.path(), "", at), dir.filePath("printout-20070715-104205.pdf"));
}

TEST(Printing, WithNoPrinterSetUpTheAnalystIsToldToChooseOneAndTheReportIsWritten) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  PrintRig rig(12);  // the system's default printer: none
  rig.prompter.allowAny();
  SaveStationAsChosen(rig.s);
  EXPECT_TRUE(rig.s.id.stationSaved);
  ASSERT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(rig.prompter.asked()[0].prompt,
            "No printer is set up: choose one or Print to File (PDF) in Printer Select. The report "
            "is still written to its files; this printout is left unfinished.");
  EXPECT_EQ(rig.prompter.asked()[0].title, "Printer");
  EXPECT_EQ(rig.home.read(kChlDir + "chl007.prn").size(), 14u + 12u);
}

}  // namespace
}  // namespace ravo::test
