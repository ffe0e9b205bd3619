// The window host draws only what can be seen: a hidden window is not redrawn after events and is
// drawn from its model when it is shown; a window's repaints are gathered into one a frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/test_rig.h"
#include "ui/form_host.h"
#include "ui/modal_state.h"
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
  // Five changes within a few milliseconds: at most the first at once and one at the frame's end.
  for (int i = 0; i < 5; ++i) {
    h.window.update();
    QTest::qWait(2);
  }
  QTest::qWait(100);
  EXPECT_GE(h.window.paints - before, 1);
  EXPECT_LE(h.window.paints - before, 2);
}

}  // namespace
}  // namespace ravo
