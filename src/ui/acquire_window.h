#pragma once
// The acquisition form frmAcquire: draws the Session's models and forwards every event to the
// core handler of the same name. Each control's objectName is its name in the program
// ("Command1", "txtStaInfo(7)", "datalog"), which is also how the model names the focus.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/shown_cache.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace ravo {

struct Session;
enum class Key;

class DisplayField;
class KeyBar;
class StripChartWidget;

class AcquireWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit AcquireWindow(Session& s, QWidget* parent = nullptr);
  ~AcquireWindow() override;

  // Draws every control from the models.
  void refresh();
  // Set by the window host: called after each forwarded event to refresh every window.
  std::function<void()> changed;
  // F12 (a key the form's commands leave free) opens the Cruise Review through this.
  std::function<void()> openReview;
  // F1 opens the analyst's guide through this; false (no guide) leaves F1 to the form's keys.
  std::function<bool()> openHelp;

  // The control with this program name, or null.
  QWidget* control(const std::string& name) const;

  // The status bar's key panels and their tooltips.
  static const std::array<std::pair<const char*, const char*>, 9> kKeyPanels;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the form the keys of the control that has the focus before that control sees them.
  class KeyPreview : public QObject {
   public:
    explicit KeyPreview(AcquireWindow& form) : form_(form) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    AcquireWindow& form_;
  };

  void build();
  QWidget* buildHeaderFrame();
  QWidget* buildFluorometerFrame();
  QWidget* buildRunPanel();
  QWidget* buildTabs();
  void buildTable();
  void buildStatusBar();
  void name(QWidget* w, const std::string& programName);
  void forward(const std::function<void()>& handler);
  bool previewKey(QWidget* target, QKeyEvent* key);
  void focusChanged(QWidget* old, QWidget* now);
  std::string programNameOf(QWidget* w) const;
  void refreshTable();
  void watchEdits();
  void applyFocus();

  Session& s_;
  std::unique_ptr<KeyPreview> keyPreview_;
  QPointer<QWidget> keyHolder_;  // the control the key preview filters (besides the window)
  bool refreshing_ = false;
  ShownCache shown_;  // what refresh() last put on the controls
  std::string syncedFocus_;
  std::string shownText4_;

  std::array<QPushButton*, 7> command_{};  // Command1 to Command6 (element 0 unused)
  std::array<QRadioButton*, 4> option1_{};
  QGroupBox* headerFrame_ = nullptr;
  std::array<QLabel*, 15> lblStaInfo_{};
  std::array<QLineEdit*, 14> txtStaInfo_{};
  QComboBox* combo1_ = nullptr;
  std::vector<std::string> shownInitials_;
  QGroupBox* frame1_ = nullptr;
  DisplayField* txtReading_ = nullptr;
  std::array<DisplayField*, 3> txtStats_{};
  QCheckBox* check1_ = nullptr;
  std::array<QLabel*, 11> lblBlank_{};
  std::array<QLineEdit*, 11> txtBlank_{};
  StripChartWidget* chart_ = nullptr;
  QPlainTextEdit* text4_ = nullptr;
  QTabWidget* ssTab1_ = nullptr;
  std::array<DisplayField*, 10> txtRead_{};
  DisplayField* text1_ = nullptr;
  std::array<DisplayField*, 21> txtMean_{};  // elements 1 to 20
  QTableWidget* datalog_ = nullptr;
  KeyBar* statusBar1_ = nullptr;  // the function keys

  // What the table shows, so a refresh touches only the cells that changed.
  struct CellShown {
    std::string text;
    bool bold = false, grey = false, set = false;
  };
  std::vector<std::vector<CellShown>> tableShown_;
  uint64_t tableShownRevision_ = 0;  // the table's revision the cells show (revisions start at 1)
};

}  // namespace ravo
