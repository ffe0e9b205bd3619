#pragma once
// The core's strings are 8-bit text; the windows show them as Latin-1.
#include <QString>
#include <string>

namespace ravo {

inline QString ToQt(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// CR LF (the program's line end) becomes the single line break a Qt text control expects.
inline QString ToQtLines(const std::string& text) {
  QString q = ToQt(text);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

inline std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace ravo
