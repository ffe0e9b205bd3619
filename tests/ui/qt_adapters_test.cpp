// The Qt adapters: message boxes, the file dialog's filter, the editor launcher.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// The fields are copied while the box is still open, since ask() returns only after it has closed.
// A depth still at -1 means no box was recorded.
struct BoxSeen {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  int depth = -1;
};

// Answers the next message box by clicking the button with `answer`'s text, recording the box.
void AnswerNextBox(ModalState& modal, const QString& answer, BoxSeen& seen) {
  // Must be queued before ask(), which blocks until the box is answered: the zero timer then fires
  // inside the box's own event loop. The answer is captured by value because callers pass
  // temporaries; modal and seen are references and must outlive the box.
  QTimer::singleShot(0, [&modal, answer, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->icon(), {}, modal.depth()};
    QAbstractButton* target = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      // Button texts may carry a mnemonic mark, so "&Yes" is recorded and compared as "Yes".
      seen.buttons << b->text().remove(QLatin1Char('&'));
      if (b->text().remove(QLatin1Char('&')) == answer) target = b;
    }
    ASSERT_NE(target, nullptr);
    // Clicking closes the box, so everything is recorded before this.
    target->click();
  });
}

TEST(QtPrompter, ShowsTheExactBoxAndReturnsTheAnswerClicked) {
  test::UiTestApp();
  ModalState modal;
  int changes = 0;
  // Counts both edges of the modal state: one call when the box opens and one when it closes,
  // hence 2 below.
  modal.changed = [&] { ++changes; };
  QtPrompter prompter(modal);
  BoxSeen seen;

  AnswerNextBox(modal, QStringLiteral("No"), seen);
  const Answer answer = prompter.ask("Ra > Rb! Do you want to save <this> value anyway? Y/N",
                                     "Ra > Rb!", Buttons::YesNo, Icon::Critical);
  EXPECT_EQ(answer, Answer::No);
  // Plain text: nothing in a prompt is taken for markup.
  EXPECT_EQ(seen.text, QStringLiteral("Ra > Rb! Do you want to save <this> value anyway? Y/N"));
  EXPECT_EQ(seen.title, QStringLiteral("Ra > Rb!"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons.size(), 2);
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("Yes")));
  // The host knows a box is open while it is, and that it has closed.
  EXPECT_EQ(seen.depth, 1);
  EXPECT_EQ(modal.depth(), 0);
  EXPECT_EQ(changes, 2);
}

TEST(QtPrompter, MapsEveryButtonSetAndLineBreaks) {
  test::UiTestApp();
  ModalState modal;
  QtPrompter prompter(modal);
  struct Case {
    Buttons buttons;
    QString click;
    Answer expected;
    int buttonCount;
  };
  const Case cases[] = {{Buttons::Ok, "OK", Answer::Ok, 1},
                        {Buttons::OkCancel, "Cancel", Answer::Cancel, 2},
                        {Buttons::YesNo, "Yes", Answer::Yes, 2},
                        {Buttons::YesNoCancel, "Cancel", Answer::Cancel, 3}};
  for (const Case& c : cases) {
    BoxSeen seen;
    AnswerNextBox(modal, c.click, seen);
    EXPECT_EQ(prompter.ask("Line one\r\nLine two", kProgramTitle, c.buttons, Icon::None),
              c.expected);
    EXPECT_EQ(seen.buttons.size(), c.buttonCount);
    EXPECT_EQ(seen.title, QStringLiteral("Ravo"));
    EXPECT_EQ(seen.text, QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  }
}

TEST(QtFileDialogs, TurnsTheProgramsFilterIntoQts) {
  struct Case {
    const char* program;
    const char* qt;
  };
  // The program alternates description and patterns between bars; Qt wants "description
  // (patterns)" entries joined by ";;". A description that already ends in its patterns is not
  // given them twice, and "*.txt;*.cfg" becomes "*.txt *.cfg".
  const Case cases[] = {
      {"cfg Files (*.cfg)|*.cfg", "cfg Files (*.cfg)"},
      {"Chl Data Files (Chl*)|Chl*", "Chl Data Files (Chl*)"},
      {"Text|*.txt;*.cfg", "Text (*.txt *.cfg)"},
      {"cfg Files (*.cfg)|*.cfg|All|*.*", "cfg Files (*.cfg);;All (*.*)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtFilterFromProgram(c.program), QString::fromLatin1(c.qt)) << c.program;
}

// Environment variables set for one test and restored after it.
class ScopedEnv {
 public:
  // A null value unsets the variable, while an empty one would leave it set to nothing. The name
  // is kept as a pointer, so it must outlive the object, as the literals here do.
  ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
    had_ = qEnvironmentVariableIsSet(name);
    old_ = qgetenv(name);
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  }
  ~ScopedEnv() {
    // Tells a variable that was unset from one that was set but empty.
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_ = false;
};

TEST(QtLauncher, StartsTheEditorWithTheFileAsOneArgumentNeverThroughAShell) {
  test::UiTestApp();
  QTemporaryDir dir;
  const QString record = dir.filePath("args");
  const QString editor = dir.filePath("fake-editor");
  {
    // The inner block closes the script before it is started: its text is flushed, and Linux
    // refuses to execute a file still open for writing.
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD\"\n");
  }
  QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ScopedEnv noDisplay("DISPLAY", QByteArray()), noWayland("WAYLAND_DISPLAY", QByteArray());
  // The launched script inherits RECORD from this process, so it must be set before editFile().
  ScopedEnv visual("VISUAL", editor.toLocal8Bit()), out("RECORD", record.toLocal8Bit());

  QtLauncher launcher;
  // Split at spaces or run by a shell, this name would give several lines or altered text; passed
  // whole, it gives exactly one line.
  const std::string file = "/tmp/chl 007; rm -rf x $(id).cfg";
  ASSERT_TRUE(launcher.editFile(file));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
  // The shell creates the record when it opens the redirection, before printf writes, so the
  // file's existence does not yet mean its text is there.
  QTest::qWait(100);
  QFile got(record);
  ASSERT_TRUE(got.open(QIODevice::ReadOnly));
  EXPECT_EQ(got.readAll(), QByteArray::fromStdString(file + "\n"));
}

TEST(QtLauncher, SaysSoWhenNoEditorCanStart) {
  test::UiTestApp();
  ScopedEnv noDisplay("DISPLAY", QByteArray()), noWayland("WAYLAND_DISPLAY", QByteArray());
  // With VISUAL unset, EDITOR is the one left to name an editor, and it names no program.
  ScopedEnv visual("VISUAL", QByteArray()), editor("EDITOR", "no-such-editor-anywhere");
  QtLauncher launcher;
  EXPECT_FALSE(launcher.editFile("/tmp/chl007"));
}

}  // namespace
}  // namespace ravo
