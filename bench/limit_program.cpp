// The limit program for bench/run: the least a Qt Widgets program can spend showing readings
// the way Ravo does. It reads the pseudo-terminal named by its argument with a QSocketNotifier,
// keeps a 10-wide mean and SD of the readings, and shows them in six display fields (Ravo's
// fonts and sizes: the big bold reading, the three statistics, the raw text and one raw value)
// beside a 101-bar strip chart drawn over a cached background.
//
// Usage: limit_program PTY [--cheapest] [--hz N] [--hidden]
//   --cheapest  the fields are drawn from a cached panel and pre-rendered glyphs (no text
//               layout at all), not by QLineEdit
//   --hz N      the widgets follow the readings at most N times a second (0: every reading)
//   --hidden    the window is never shown: what Qt itself costs
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QSocketNotifier>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "ui/panel_cache_style.h"

namespace {

// A display field drawn from a pixmap of its panel and one pixmap per character, made once.
class GlyphField : public QWidget {
 public:
  explicit GlyphField(Qt::Alignment alignment) : alignment_(alignment) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QLineEdit probe;
    setFont(probe.font());
    setMinimumSize(probe.sizeHint());
    setSizePolicy(probe.sizePolicy());
  }
  QSize sizeHint() const override { return QLineEdit().sizeHint(); }
  void setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (panel_.size() != size() * devicePixelRatio()) {
      panel_ = QPixmap(size() * devicePixelRatio());
      panel_.setDevicePixelRatio(devicePixelRatio());
      panel_.fill(palette().color(QPalette::Base));
      QPainter pp(&panel_);
      QStyleOptionFrame o;
      o.initFrom(this);
      o.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, this);
      o.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &pp, this);
    }
    p.drawPixmap(0, 0, panel_);
    const QFontMetrics fm(font());
    int width = 0;
    for (QChar c : text_) width += fm.horizontalAdvance(c);
    int x = alignment_ & Qt::AlignHCenter ? (this->width() - width) / 2 : 4;
    const int y = (height() - fm.height() + 1) / 2;
    for (QChar c : text_) {
      p.drawPixmap(x, y, glyph(c, fm));
      x += fm.horizontalAdvance(c);
    }
  }

 private:
  const QPixmap& glyph(QChar c, const QFontMetrics& fm) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return *it;
    QPixmap g(QSize(std::max(1, fm.horizontalAdvance(c)), fm.height()) * devicePixelRatio());
    g.setDevicePixelRatio(devicePixelRatio());
    g.fill(palette().color(QPalette::Base));
    QPainter gp(&g);
    gp.setFont(font());
    gp.setPen(palette().color(QPalette::Text));
    gp.drawText(0, fm.ascent(), QString(c));
    return *glyphs_.insert(c, g);
  }

  Qt::Alignment alignment_;
  QString text_;
  QPixmap panel_;
  QHash<QChar, QPixmap> glyphs_;
};

// The last 101 readings as bars over a background drawn once per size.
class BarChart : public QWidget {
 public:
  BarChart() {
    setMinimumSize(200, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void add(double v) {
    values_.push_back(v);
    if (values_.size() > 101) values_.pop_front();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (background_.size() != size()) {
      background_ = QPixmap(size());
      background_.fill(Qt::white);
      QPainter bp(&background_);
      bp.setPen(Qt::lightGray);
      for (int i = 1; i < 10; ++i) bp.drawLine(0, height() * i / 10, width(), height() * i / 10);
    }
    p.drawPixmap(0, 0, background_);
    double top = 1e-9;
    for (double v : values_) top = std::max(top, v);
    const double w = width() / 101.0;
    for (size_t i = 0; i < values_.size(); ++i)
      p.fillRect(QRectF(i * w, height() * (1 - values_[i] / top), std::max(1.0, w - 1),
                        height() * values_[i] / top),
                 Qt::darkGreen);
  }

 private:
  std::deque<double> values_;
  QPixmap background_;
};

struct Fields {
  std::array<QWidget*, 6> widgets{};
  bool cheapest = false;
  void set(int i, const QString& text) {
    if (cheapest) static_cast<GlyphField*>(widgets[i])->setText(text);
    else if (static_cast<QLineEdit*>(widgets[i])->text() != text)
      static_cast<QLineEdit*>(widgets[i])->setText(text);
  }
};

QWidget* Field(bool cheapest, Qt::Alignment alignment) {
  if (cheapest) return new GlyphField(alignment);
  auto* edit = new QLineEdit;
  edit->setReadOnly(true);
  edit->setAlignment(alignment);
  edit->setAutoFillBackground(true);
  edit->setAttribute(Qt::WA_OpaquePaintEvent);
  return edit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool cheapest = false, hidden = false;
  int hz = 0;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--cheapest")) cheapest = true;
    else if (!std::strcmp(argv[i], "--hidden")) hidden = true;
    else if (!std::strcmp(argv[i], "--hz") && i + 1 < argc) hz = std::atoi(argv[++i]);
  }
  QApplication app(argc, argv);
  if (cheapest) QApplication::setStyle(new ravo::PanelCacheStyle);

  const int fd = ::open(argv[1], O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 1;
  termios t;
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
  }

  QWidget window;
  window.resize(1340, 700);
  auto* grid = new QGridLayout(&window);
  Fields fields;
  fields.cheapest = cheapest;
  for (int i = 0; i < 6; ++i) {
    QWidget* f = Field(cheapest, i == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (i == 0) {
      QFont big = f->font();
      big.setPointSize(big.pointSize() * 2 + 6);
      big.setBold(true);
      f->setFont(big);
      f->setMinimumWidth(150);
      grid->addWidget(f, 0, 0, 1, 2);
    } else {
      f->setMaximumWidth(i <= 3 ? 90 : 400);
      grid->addWidget(f, i, 1);
    }
    fields.widgets[i] = f;
  }
  auto* chart = new BarChart;
  grid->addWidget(chart, 0, 2, 6, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(7, 1);
  if (!hidden) window.show();

  std::array<double, 10> last{};
  long count = 0;
  std::string pending;
  QString texts[6];
  bool dirty = false;
  QElapsedTimer since;
  since.start();
  qint64 shownMs = -1'000'000;
  QTimer later;
  later.setSingleShot(true);
  auto show = [&] {
    for (int i = 0; i < 6; ++i) fields.set(i, texts[i]);
    chart->update();
    dirty = false;
    shownMs = since.elapsed();
  };
  QObject::connect(&later, &QTimer::timeout, show);

  QSocketNotifier notifier(fd, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    pending.append(buf, static_cast<size_t>(n));
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      const auto eq = line.find('=');
      if (eq == std::string::npos || line.find("RAW)") == std::string::npos) continue;
      size_t at = eq + 1;
      while (at < line.size() && line[at] == ' ') ++at;
      double v = 0;
      std::from_chars(line.data() + at, line.data() + line.size(), v);
      last[count % 10] = v;
      ++count;
      double sum = 0, squares = 0;
      for (double x : last) sum += x, squares += x * x;
      const double mean = sum / 10, sd = std::sqrt(std::abs(squares - 10 * mean * mean) / 9);
      texts[0] = QString::number(mean, 'f', 4);
      texts[1] = QString::number(count % 32768);
      texts[2] = QString::number(v, 'f', 3);
      texts[3] = QString::number(sd, 'f', 4);
      texts[4] = QString::fromLatin1(line.c_str() + eq + 1).trimmed();
      texts[5] = texts[2];
      chart->add(v);
      dirty = true;
    }
    if (!dirty) return;
    const qint64 now = since.elapsed();
    if (hz <= 0 || now - shownMs >= 1000 / hz) show();
    else if (!later.isActive()) later.start(static_cast<int>(1000 / hz - (now - shownMs)));
  });
  return app.exec();
}
