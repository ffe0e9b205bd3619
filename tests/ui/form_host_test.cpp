// The window host draws only what can be seen: a hidden window is not redrawn after events and is
// drawn from its model when it is shown; a window's repaints are gathered into one a frame; the
// program's windows are built when first shown, so start-up builds the main menu alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <set>

#include "app/program.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/form_host.h"
#include "ui/main_menu_window.h"
#include "ui/modal_state.h"
#include "ui/program_windows.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// A plain window whose drawings and paints are counted.
class CountingWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

struct HostedWindow {
  QApplication& app = test::UiTestApp();
  test::TestRig rig;
  ModalState modal;
  FormHost host{rig.s, modal};
  CountingWindow window;
  bool visible = false;
  int refreshes = 0;

  HostedWindow() {
    host.addView(&window, [this] { return visible; }, [this] { ++refreshes; });
  }
};

TEST(FormHost, AHiddenWindowIsDrawnOnlyWhenItIsShown) {
  HostedWindow h;
  h.host.afterEvent();
  h.host.afterEvent();
  EXPECT_EQ(h.refreshes, 0);
  EXPECT_FALSE(h.window.isVisible());

  h.visible = true;
  h.host.afterEvent();
  EXPECT_EQ(h.refreshes, 1);  // drawn before it is shown
  EXPECT_TRUE(h.window.isVisible());
  h.host.afterEvent();
  EXPECT_EQ(h.refreshes, 2);

  h.visible = false;
  h.host.afterEvent();
  h.host.afterEvent();
  EXPECT_EQ(h.refreshes, 2);
  EXPECT_FALSE(h.window.isVisible());
}

TEST(FormHost, RepaintsAskedForWithinOneFrameArePaintedOnce) {
  HostedWindow h;
  h.visible = true;
  h.host.afterEvent();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.window));
  QTest::qWait(50);
  const int before = h.window.paints;
  // Five changes, each handled at once: the first is painted at once, the rest at the frame's end.
  for (int i = 0; i < 5; ++i) {
    h.window.update();
    QCoreApplication::processEvents();
  }
  QTest::qWait(100);
  EXPECT_GE(h.window.paints - before, 1);
  EXPECT_LE(h.window.paints - before, 2);
}

// The names of the top-level windows built since `before`.
std::set<QString> NewWindows(const QWidgetList& before) {
  std::set<QString> names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!before.contains(w) && !w->objectName().isEmpty()) names.insert(w->objectName());
  return names;
}

TEST(ProgramWindows, StartUpBuildsTheMainMenuAloneAndEachWindowIsBuiltWhenShown) {
  QApplication& app = test::UiTestApp();
  (void)app;
  const QWidgetList before = QApplication::topLevelWidgets();
  test::TestRig rig;
  test::WindowedProgram w{rig.s.ports};
  w.start();
  EXPECT_EQ(NewWindows(before), (std::set<QString>{"FrmMain"}));

  // Run Samples shows the login first: the acquisition form is built once it is shown.
  QTest::mouseClick(w.windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
  EXPECT_EQ(NewWindows(before), (std::set<QString>{"FrmMain", "frmLogin"}));
  EXPECT_FALSE(w.s.acq.visible);
  w.s.acq.visible = true;
  w.host.afterEvent();
  EXPECT_EQ(NewWindows(before), (std::set<QString>{"FrmMain", "frmAcquire", "frmLogin"}));
}

}  // namespace
}  // namespace ravo
