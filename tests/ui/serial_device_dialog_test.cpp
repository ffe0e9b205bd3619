// "Serial device..." beside the settings editor's Comport: the list of devices and the link it
// writes. Pseudo-terminals stand in for the devices (no listing shows them, so the test gives the
// dialog its list) and a folder of links for /dev/serial/by-id.
#include <unistd.h>

#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/form_elements.h"
#include "support/pty_pair.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/qt_text.h"
#include "ui/serial_device_dialog.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

using Pty = test::PtyPair;

TEST(SerialDeviceDialog, ListsTheDevicesAndLinksTheChosenOneByItsStableName) {
  test::UiTestApp();
  test::TempHome home;
  Pty adapter, builtIn;
  ASSERT_FALSE(adapter.name.empty());
  const fs::path stable = test::StableNameFor(home.root(), adapter.name);
  const fs::path byId = stable.parent_path();

  SerialDeviceSource source;
  source.byIdDir = byId;
  source.list = [&] {
    return std::vector<SerialDevice>{{adapter.name, "FT232R USB UART", "FTDI", "A10KQ7Z3"},
                                     {builtIn.name, "", "", ""}};
  };
  SerialDeviceDialog dialog(2, source);
  dialog.show();
  QTreeWidget& list = *dialog.list();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  QTreeWidgetItem& first = *list.topLevelItem(0);
  EXPECT_EQ(FromQt(first.text(0)), adapter.name);
  EXPECT_EQ(first.text(1), "FT232R USB UART");
  EXPECT_EQ(first.text(2), "FTDI");
  EXPECT_EQ(first.text(3), "A10KQ7Z3");
  EXPECT_EQ(FromQt(first.text(4)), stable.string());
  EXPECT_EQ(list.topLevelItem(1)->text(4), "");
  EXPECT_EQ(dialog.findChild<QLabel*>("currentLink")->text(),
            "Now: no link; Comport 2 is /dev/ttyS1, then /dev/ttyUSB1.");

  list.setCurrentItem(&first);
  EXPECT_EQ(FromQt(dialog.path()->text()), adapter.name);
  QTest::mouseClick(dialog.linkButton(), Qt::LeftButton);
  EXPECT_EQ(PortLinkTarget(2), stable.string());  // the stable name, not /dev/pts/N
  EXPECT_FALSE(dialog.isVisible());

  // A device without a stable name is linked as it is; a typed path is taken as well.
  SerialDeviceDialog again(2, source);
  EXPECT_TRUE(again.findChild<QLabel*>("currentLink")->text().contains(ToQt(stable.string())));
  again.list()->setCurrentItem(again.list()->topLevelItem(1));
  EXPECT_TRUE(again.linkChosen());
  EXPECT_EQ(PortLinkTarget(2), builtIn.name);
  again.path()->setText("");
  EXPECT_FALSE(again.linkChosen());
  EXPECT_EQ(again.status()->text(), "Choose a device in the list or type its path.");
}

TEST(SerialDeviceDialog, StandsBesideTheEditorsComport) {
  test::UiTestApp();
  test::TestRig rig;
  test::WindowedProgram w{rig.s.ports};
  auto* button = w.windows.editor().findChild<QPushButton*>("serialDevice");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Serial device...");
  EXPECT_EQ(button->parentWidget(),
            w.windows.editor().field(EditorField(kComport))->parentWidget());
}

}  // namespace
}  // namespace ravo
