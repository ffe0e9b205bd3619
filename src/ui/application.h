#pragma once
// The program's QApplication. Qt sets the C library's locale from the environment as it starts;
// the numeric part of it goes straight back to "C", so that a number the C library reads or writes
// has a "." in every locale (the core does not rely on it: it reads and writes numbers with
// from_chars and to_chars). The rest follows the analyst's locale, Qt's own dialogs' language too.
#include <QApplication>
#include <QPointer>
#include <clocale>

namespace ravo {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {
    std::setlocale(LC_NUMERIC, "C");
  }

  // `filter` sees every key press at its first receiver, before anything else does, as an event
  // filter on the whole application would; Qt would run that filter for every event of the
  // program, every paint and every read of the line. Null: none.
  void filterKeyPresses(QObject* filter) { keyFilter_ = filter; }

  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && keyFilter_ && keyFilter_->eventFilter(receiver, event))
      return true;
    return QApplication::notify(receiver, event);
  }

 private:
  QPointer<QObject> keyFilter_;
};

}  // namespace ravo
