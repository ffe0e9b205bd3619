// The yardstick for start-up: a minimal Qt Widgets program built the same way as Ravo and linking
// the same Qt modules (a window with a few labelled fields and buttons, like the main menu), which
// quits as soon as its window has been painted for the first time.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSerialPort>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>
#include <QtCharts/QChart>
#include <cstdlib>

namespace {

class QuitAtFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Ravo binds Qt Charts, Svg, PrintSupport and SerialPort at every start: so does this program.
  // One use of each keeps a linker that drops unused libraries from dropping it.
  const void* volatile modules[] = {&QChart::staticMetaObject, &QSvgRenderer::staticMetaObject,
                                    &QPrintDialog::staticMetaObject, &QSerialPort::staticMetaObject};
  (void)modules;
  QApplication app(argc, argv);
  QWidget window;
  auto* grid = new QGridLayout(&window);
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("Field %1").arg(i)), i, 0);
    grid->addWidget(new QLineEdit, i, 1);
    grid->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i)), i, 2);
  }
  QuitAtFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
