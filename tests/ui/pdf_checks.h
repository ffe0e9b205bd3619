#pragma once
// Checks of a printout read back from its PDF with poppler's pdftotext.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace ravo::test {

inline constexpr double kTenMillimetres = 10 / 25.4 * 72;  // in PDF points

inline QString PdfToText(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), args);
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << args.join(' ').toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Every word of a PDF (pdftotext -bbox) lies inside the page with margins of `margin` points.
inline void ExpectInsideMargins(const QString& pdf, double margin) {
  const QString bbox = PdfToText({"-bbox", pdf, "-"});
  static const QRegularExpression page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
  static const QRegularExpression word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<");
  double width = 0, height = 0;
  int words = 0;
  for (const QString& line : bbox.split(QLatin1Char('\n'))) {
    if (const auto m = page.match(line); m.hasMatch())
      width = m.captured(1).toDouble(), height = m.captured(2).toDouble();
    const auto m = word.match(line);
    if (!m.hasMatch()) continue;
    ++words;
    const std::string text = m.captured(5).toStdString();
    EXPECT_GE(m.captured(1).toDouble(), margin) << text;
    EXPECT_GE(m.captured(2).toDouble(), margin) << text;
    EXPECT_LE(m.captured(3).toDouble(), width - margin) << text;
    EXPECT_LE(m.captured(4).toDouble(), height - margin) << text;
  }
  EXPECT_GT(words, 0) << pdf.toStdString();
}

}  // namespace ravo::test
