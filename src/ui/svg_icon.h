#pragma once
// An icon drawn from an SVG file, read when a size of it is first drawn. Qt's own SVG icon loads
// its icon plugin and parses the file twice as the icon is made; the program's window icon is
// made at every start and, on a platform that shows no window icons, never drawn.
#include <QIcon>
#include <QString>

namespace ravo {

QIcon SvgIcon(const QString& path);

}  // namespace ravo
