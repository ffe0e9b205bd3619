/*
 * Shows the session's acquisition form and turns what the analyst does into changes of that
 * session. The model holds the values: typed texts are stored in it directly, while commands go
 * through forward, which runs a handler and then has the window redrawn. refresh copies the model
 * into the controls, skipping much of what is already shown, and refreshing_ keeps the signals set
 * off by its writes from passing as edits. Focus is followed in both directions, with syncedFocus_
 * holding the name on which window and model last agreed.
 */
#include "ui/acquire_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "acquisition/run_steps.h"
#include "console/acquire_setup.h"
#include "console/keys.h"
#include "console/navigation.h"
#include "model/session.h"
#include "ui/display_field.h"
#include "ui/key_bar.h"
#include "ui/qt_text.h"
#include "ui/reflow_row.h"
#include "ui/show.h"
#include "ui/strip_chart_widget.h"

namespace ravo {

// The first text is the panel's caption and the second its tooltip. The key itself is bound
// elsewhere: FormKeyOf translates it and HandleFormKey acts on it, so a change there needs a
// matching caption here.
const std::array<std::pair<const char*, const char*>, 9> AcquireWindow::kKeyPanels = {{
    {"F2: Quit", "Quit"},
    {"F3: Ra>Rb OK", "Allows Ra values greater than Rb to be recorded"},
    {"F4: Restage", "Resets the current read status to any other step"},
    {"F5: RawRead", "Replace last recorded value with current single-point reading"},
    {"F6: Recalc", "Recalculate all Chl, Phaeo, & Acid Ratio values"},
    {"F7: CurrentAve", "Replace last recorded value with current average reading"},
    {"F8: Restart", "Resets the program back to startup status"},
    {"F9: Rem", "Add a filtration or analysis comment or remark"},
    {"F10: Reset", "Reset; stops logging"},
}};

namespace {

constexpr int kTwipsPerInch = 1440;
const QColor kGreyCell(0xE0, 0xE0, 0xE0);

// Return and the keypad's Enter are one key to the form. A key without an entry gives nullopt, and
// previewKey then leaves it to the table rule or to the focused control.
std::optional<Key> FormKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_F2: return Key::F2;
    case Qt::Key_F3: return Key::F3;
    case Qt::Key_F4: return Key::F4;
    case Qt::Key_F5: return Key::F5;
    case Qt::Key_F6: return Key::F6;
    case Qt::Key_F7: return Key::F7;
    case Qt::Key_F8: return Key::F8;
    case Qt::Key_F9: return Key::F9;
    case Qt::Key_F10: return Key::F10;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    default: return std::nullopt;
  }
}

DisplayField* Display(const char* tooltip, const QString& accessibleName = {}) {
  // Made without a parent; the layout it is later added to hands it to the widget that owns that
  // layout, which deletes it.
  auto* box = new DisplayField;
  // A display changes with every reading: it paints its own background, so the frames and tabs
  // beneath it are not painted again each time.
  box->setAutoFillBackground(true);
  box->setAttribute(Qt::WA_OpaquePaintEvent);
  box->setToolTip(QString::fromLatin1(tooltip));
  if (!accessibleName.isEmpty()) box->setAccessibleName(accessibleName);
  return box;
}

// The label starts empty and gets its text from the caller or from refresh. As a buddy, it lets an
// ampersand shortcut in that text move the focus to the field.
QLabel* BuddyLabel(QWidget* field) {
  auto* label = new QLabel;
  label->setBuddy(field);
  return label;
}

}  // namespace

// The order matters: watchEdits and refresh use the controls that build makes, and the key filter
// must exist before a focus change can hand it to a control.
AcquireWindow::AcquireWindow(Session& s, QWidget* parent) : QMainWindow(parent), s_(s) {
  build();
  watchEdits();
  // The form sees every key before its controls: a key goes to the focused control first (to the
  // window itself while none has the focus), so the form filters that control alone, not every
  // event of the program.
  keyPreview_ = std::make_unique<KeyPreview>(*this);
  installEventFilter(keyPreview_.get());
  // This signal covers the whole application, so the slot has to sort out focus changes that
  // belong to other windows.
  connect(qApp, &QApplication::focusChanged, this, &AcquireWindow::focusChanged);
  refresh();
}

// The focus leaves the children while ~QWidget deletes them, after this object stopped being an
// AcquireWindow: the slot must not run then.
AcquireWindow::~AcquireWindow() {
  disconnect(qApp, &QApplication::focusChanged, this, &AcquireWindow::focusChanged);
}

// Object names are the link to the model: its focus value is one of these names, and control looks
// the widget up by it. Changing a name here without the model's own text breaks the focus moves.
void AcquireWindow::name(QWidget* w, const std::string& programName) {
  w->setObjectName(QString::fromLatin1(programName.c_str()));
}

// Searches the children at every depth and gives null when the name is unknown. Names must be
// unique in the window, as the first match is taken.
QWidget* AcquireWindow::control(const std::string& programName) const {
  return findChild<QWidget*>(QString::fromLatin1(programName.c_str()));
}

void AcquireWindow::build() {
  setObjectName(QStringLiteral("frmAcquire"));
  auto* body = new QWidget;
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(6, 6, 6, 2);
  outer->setSpacing(6);

  // The instructions and the run's buttons go under the frames where the screen is narrow.
  auto* top = new ReflowRow;
  top->addPanel(buildHeaderFrame(), 0);
  top->addPanel(buildFluorometerFrame(), 1);
  top->addPanel(buildRunPanel(), 1);
  outer->addWidget(top, 0);

  buildTable();
  // Ten rows of the table at least: a small screen scrolls the form rather than the rows away.
  datalog_->setMinimumHeight(datalog_->horizontalHeader()->sizeHint().height() +
                             10 * datalog_->verticalHeader()->defaultSectionSize() +
                             2 * datalog_->frameWidth());
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  bottom->addWidget(datalog_, 1);
  bottom->addWidget(buildTabs(), 0);
  outer->addLayout(bottom, 1);

  // The body scrolls where the screen is too small for it; the Start button and the function
  // keys below it stay in view.
  auto* scroll = new QScrollArea;
  scroll->setWidget(body);
  // Resizable, the body follows the width and height of the window and scrolls only once it would
  // fall below its minimum size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(scroll, 1);
  auto* startRow = new QHBoxLayout;
  startRow->setContentsMargins(6, 0, 6, 0);
  startRow->addStretch(2);
  // buildRunPanel has already made this button, so the panel must be built before this row.
  startRow->addWidget(command_[1], 1);
  column->addLayout(startRow);
  buildStatusBar();
  column->addWidget(statusBar1_);
  setCentralWidget(central);

  // Readable at a glance on a 1366 x 768 laptop screen, taskbar included.
  resize(1340, 700);
}

QWidget* AcquireWindow::buildHeaderFrame() {
  headerFrame_ = new QGroupBox(QStringLiteral("Header Information"));
  auto* grid = new QGridLayout(headerFrame_);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  for (int i = 0; i < 15; ++i) {
    QWidget* field;
    if (i < 14) {
      auto* box = new QLineEdit;
      name(box, "txtStaInfo(" + std::to_string(i) + ")");
      // A line edit has no clicked signal. The filter lets eventFilter see the mouse release and
      // call ClickHeaderField for this box.
      box->installEventFilter(this);
      // textEdited reports the analyst's typing but not setText, so refresh can write the box
      // without the text coming back as an edit.
      connect(box, &QLineEdit::textEdited, this,
              [this, i](const QString& text) { s_.station.txtStaInfo[i] = FromQt(text); });
      txtStaInfo_[i] = box;
      field = box;
    } else {
      combo1_ = new QComboBox;
      combo1_->setEditable(true);
      // Otherwise Enter would add the typed initials to the drop-down list, which is meant to
      // mirror the model's combo1List.
      combo1_->setInsertPolicy(QComboBox::NoInsert);
      name(combo1_, "Combo1");
      connect(combo1_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // editTextChanged also fires for changes made by the program. Without the guard, clearing
        // the list during a refresh would empty combo1 in the model before its text is shown
        // again.
        if (!refreshing_) s_.station.combo1 = FromQt(text);
      });
      field = combo1_;
    }
    field->setMinimumWidth(72);
    field->setMaximumWidth(120);
    lblStaInfo_[i] = BuddyLabel(field);
    name(lblStaInfo_[i], "lblStaInfo(" + std::to_string(i) + ")");
    // Fields run down five rows and then start the next pair of columns: field 7 stands in row 2,
    // with its label in column 2 and its box in column 3.
    const int row = i % 5, pair = i / 5;
    grid->addWidget(lblStaInfo_[i], row, pair * 2, Qt::AlignRight);
    grid->addWidget(field, row, pair * 2 + 1);
  }
  return headerFrame_;
}

QWidget* AcquireWindow::buildFluorometerFrame() {
  frame1_ = new QGroupBox;
  name(frame1_, "Frame1");
  auto* grid = new QGridLayout(frame1_);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);

  txtReading_ = Display("Average Fluorometer Reading", QStringLiteral("Average reading"));
  name(txtReading_, "txtReading");
  QFont big = txtReading_->font();
  big.setPointSize(big.pointSize() * 2 + 6);
  big.setBold(true);
  txtReading_->setFont(big);
  txtReading_->setAlignment(Qt::AlignCenter);
  txtReading_->setMinimumWidth(150);
  grid->addWidget(txtReading_, 0, 0, 1, 2);

  static const char* const kStatLabels[3] = {"Read #: ", "RawRead: ", "StdDev: "};
  static const char* const kStatTips[3] = {"Read counter", "Raw fluorometer reading",
                                           "Standard Dev of averaged reads"};
  // One index ties together the label, the tooltip, the box and the model's txtStats entry, so a
  // reordering must change them together.
  for (int i = 0; i < 3; ++i) {
    txtStats_[i] = Display(kStatTips[i]);
    name(txtStats_[i], "txtStats(" + std::to_string(i) + ")");
    txtStats_[i]->setMaximumWidth(90);
    auto* label = BuddyLabel(txtStats_[i]);
    label->setText(QString::fromLatin1(kStatLabels[i]));
    grid->addWidget(label, i + 1, 0, Qt::AlignRight);
    grid->addWidget(txtStats_[i], i + 1, 1);
  }

  check1_ = new QCheckBox;
  name(check1_, "Check1");
  // Every change of the state, whatever made it (a click, a key, a screen reader's Toggle).
  connect(check1_, &QCheckBox::toggled, this, [this](bool checked) {
    // toggled fires for setChecked too. The guard keeps a state written by refresh from starting a
    // handler, and with it another redraw inside the first.
    if (!refreshing_) forward([this, checked] { s_.acq.check1.checked = checked; });
  });
  grid->addWidget(check1_, 4, 0, 1, 2);

  // The eleventh box of the array stands in this frame, while the other ten are made in buildTabs.
  // That function connects the edits of all eleven, so this frame has to be built first.
  txtBlank_[10] = new QLineEdit;
  name(txtBlank_[10], "txtBlank(10)");
  txtBlank_[10]->setToolTip(QStringLiteral("Autoread criteria (SD*Multiplier)*CINT(Reading)"));
  txtBlank_[10]->setMaximumWidth(90);
  lblBlank_[10] = BuddyLabel(txtBlank_[10]);
  name(lblBlank_[10], "lblBlank(10)");
  grid->addWidget(lblBlank_[10], 5, 0, Qt::AlignRight);
  grid->addWidget(txtBlank_[10], 5, 1);

  // The strip chart's drawing area.
  chart_ = new StripChartWidget(s_.chart, s_.run.chartColor);
  chart_->setToolTip(QStringLiteral("Visual aid for determining stable reading"));
  name(chart_, "pctCanvas");
  chart_->setMinimumSize(200, 150);
  // The chart spans the six rows beside the reading, the statistics, the check box and the
  // criterion.
  grid->addWidget(chart_, 0, 2, 6, 1);
  // Extra width goes to the chart's column, and the number boxes keep their size.
  grid->setColumnStretch(2, 1);
  return frame1_;
}

QWidget* AcquireWindow::buildRunPanel() {
  auto* panel = new QWidget;
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 6, 0, 0);
  box->setSpacing(6);

  text4_ = new QPlainTextEdit;
  name(text4_, "Text4(0)");
  text4_->setReadOnly(true);
  text4_->setToolTip(QStringLiteral("Status and Instructions"));
  text4_->setAccessibleName(QStringLiteral("Instructions"));
  text4_->setTabChangesFocus(true);
  QFont larger = text4_->font();
  larger.setPointSize(larger.pointSize() + 2);
  text4_->setFont(larger);
  // Room for about four lines of the enlarged font plus the margins, so that instructions stay
  // readable when the panel is squeezed.
  text4_->setMinimumHeight(QFontMetrics(larger).lineSpacing() * 4 + 12);
  box->addWidget(text4_, 1);

  // The indexes follow the control names, so element 0 is not made and loops over the buttons
  // start at 1.
  for (int i = 1; i <= 6; ++i) {
    command_[i] = new QPushButton;
    name(command_[i], "Command" + std::to_string(i));
  }
  QFont main = command_[1]->font();
  main.setPointSize(main.pointSize() + 4);
  main.setBold(true);
  command_[1]->setFont(main);
  command_[1]->setMinimumHeight(46);
  connect(command_[1], &QPushButton::clicked, this, [this] { forward([this] { Command1Click(s_); }); });
  connect(command_[2], &QPushButton::clicked, this, [this] { forward([this] { PauseClick(s_); }); });
  connect(command_[3], &QPushButton::clicked, this, [this] { forward([this] { QuitClick(s_); }); });
  connect(command_[4], &QPushButton::clicked, this, [this] { forward([this] { BackClick(s_); }); });
  connect(command_[5], &QPushButton::clicked, this, [this] { forward([this] { SkipClick(s_); }); });
  // The hidden tester shows the chooser without blocking.
  connect(command_[6], &QPushButton::clicked, this, [this] { forward([this] { s_.whatsNext.show(); }); });
  // command_[1] (Start) stands below the scrolling body, see build().

  auto* buttons = new QHBoxLayout;
  for (int i = 2; i <= 6; ++i) buttons->addWidget(command_[i]);
  box->addLayout(buttons);

  auto* options = new QFrame;
  options->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(options);
  row->setContentsMargins(6, 2, 6, 2);
  for (int k = 0; k < 4; ++k) {
    option1_[k] = new QRadioButton;
    name(option1_[k], "Option1(" + std::to_string(k) + ")");
    // clicked is not emitted by setChecked, so the states written by refresh do not select a run
    // type and no guard is needed.
    connect(option1_[k], &QRadioButton::clicked, this, [this, k] {
      forward([this, k] {
        for (int j = 0; j < 4; ++j) s_.acq.option1[j].selected = j == k;
        // The button's index is converted straight into a RunType, so the order of the buttons
        // must match the values of that enumeration. The four flags are set first, so the handler
        // finds the model's selection already in place.
        SelectRunType(s_, static_cast<RunType>(k));
      });
    });
    // A radio button answers clicks on its circle and caption only: it keeps its own width
    // however wide the row (the row is the window's width where the form is narrow).
    row->addWidget(option1_[k], 1, Qt::AlignLeft);
  }
  box->addWidget(options);
  return panel;
}

QWidget* AcquireWindow::buildTabs() {
  ssTab1_ = new QTabWidget;
  name(ssTab1_, "SSTab1");

  auto* raw = new QWidget;
  auto* rawGrid = new QGridLayout(raw);
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i + 1);
    txtRead_[i] = Display(("Raw fluorometer value " + n).c_str(),
                          QString::fromStdString("Raw reading " + n));
    name(txtRead_[i], "txtRead(" + std::to_string(i) + ")");
    // Ten boxes in two columns of five: reading 7 has index 6 and stands in row 1 of the second
    // column.
    rawGrid->addWidget(txtRead_[i], i % 5, i / 5);
  }
  text1_ = Display("Raw fluorometer output display", QStringLiteral("Raw fluorometer output"));
  name(text1_, "Text1");
  rawGrid->addWidget(text1_, 5, 0, 1, 2);
  ssTab1_->addTab(raw, QStringLiteral("Raw Readings"));

  auto* means = new QWidget;
  auto* meanGrid = new QGridLayout(means);
  // Counted from 1, as in the model: mean 3 covers seconds 20 to 30 and stands in row 2 of the
  // first column. Element 0 is not made.
  for (int q = 1; q <= 20; ++q) {
    const std::string tip = "Fluorometer Average " + std::to_string((q - 1) * 10) + "-" +
                            std::to_string(q * 10) + "secs";
    txtMean_[q] = Display(tip.c_str(), QString::fromStdString("Ten-second mean " + std::to_string(q)));
    name(txtMean_[q], "txtMean(" + std::to_string(q) + ")");
    // Lets eventFilter catch the double click that is passed on to DoubleClickMean.
    txtMean_[q]->installEventFilter(this);
    meanGrid->addWidget(txtMean_[q], (q - 1) % 5, (q - 1) / 5);
  }
  ssTab1_->addTab(means, QStringLiteral("Mean Values"));

  auto* blanks = new QWidget;
  auto* blankGrid = new QGridLayout(blanks);
  blankGrid->setHorizontalSpacing(4);
  for (int i = 0; i < 10; ++i) {
    txtBlank_[i] = new QLineEdit;
    name(txtBlank_[i], "txtBlank(" + std::to_string(i) + ")");
    txtBlank_[i]->setMaximumWidth(90);
    lblBlank_[i] = BuddyLabel(txtBlank_[i]);
    name(lblBlank_[i], "lblBlank(" + std::to_string(i) + ")");
    // Begin values on the left, their end values beside them.
    const int row = i / 2, pair = i % 2;
    blankGrid->addWidget(lblBlank_[i], row, pair * 2, Qt::AlignRight);
    blankGrid->addWidget(txtBlank_[i], row, pair * 2 + 1);
  }
  ssTab1_->addTab(blanks, QStringLiteral("Blnks/Stnds"));

  // Runs to 10, which takes in the criterion box made in buildFluorometerFrame. textEdited needs
  // no guard against the writes of refresh.
  for (int i = 0; i <= 10; ++i)
    connect(txtBlank_[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { s_.station.txtBlank[i] = FromQt(text); });
  // A fixed width here leaves the rest of the row to the station table.
  ssTab1_->setFixedWidth(390);
  return ssTab1_;
}

void AcquireWindow::buildTable() {
  // One row fewer than the model, whose row 0 is shown as the header. Model row r is therefore
  // widget row r - 1, and code that crosses between the two has to convert.
  datalog_ = new QTableWidget(StationTable::kRows - 1, StationTable::kCols);
  name(datalog_, "datalog");
  datalog_->setToolTip(QStringLiteral("Data display"));
  datalog_->setAccessibleName(QStringLiteral("Station table"));
  // Typing follows the program's own rule (typeChar), never Qt's cell editor.
  datalog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  datalog_->setSelectionMode(QAbstractItemView::SingleSelection);
  datalog_->verticalHeader()->setVisible(false);  // no fixed column
  datalog_->verticalHeader()->setDefaultSectionSize(datalog_->fontMetrics().height() + 6);
  datalog_->installEventFilter(this);

  // The widths are in twips (1440 to the inch) at the screen's logical DPI; a column is widened
  // where this desktop's font would cut the widest value it holds.
  static constexpr std::array<const char*, StationTable::kCols> kWidest = {
      "9999", "999", "9999", "88.8888", "88.8888", "888.888", "888.888", "8.88", "****", "9999",
      "99.9", "9999", "", ""};
  // Falls back to 96 dots per inch when the screen reports none, or the twip widths would come out
  // as zero.
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const QFontMetrics cellFont(datalog_->font());
  QFont titleFont = datalog_->horizontalHeader()->font();
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont);
  const int padding = cellFont.horizontalAdvance(QLatin1Char('0')) + 6;
  for (int c = 0; c < StationTable::kCols; ++c) {
    datalog_->setHorizontalHeaderItem(c, new QTableWidgetItem);
    const int twips = StationTable::kWidthsTwips[c];
    // Such a column keeps the section size Qt gives it, with no widest text to measure.
    if (twips == StationTable::kDefaultWidth) continue;
    // At 96 dots per inch 720 twips give 720 * 96 / 1440 = 48 pixels. The added half rounds to the
    // nearest pixel, since the cast cuts the fraction off.
    const int fromTwips = static_cast<int>(twips * dpi / kTwipsPerInch + 0.5);
    // The wider of the sample value and the bold title counts, plus padding, so that neither is
    // cut.
    const int fits = std::max(cellFont.horizontalAdvance(QLatin1String(kWidest[c])),
                              titleMetrics.horizontalAdvance(QLatin1String(StationTable::kTitles[c]))) +
                     padding;
    datalog_->setColumnWidth(c, std::max(fromTwips, fits));
  }
  datalog_->horizontalHeader()->setStretchLastSection(true);
  // refreshTable writes through item(), which gives null for a cell without an item, so the cells
  // are filled before the first refresh.
  for (int r = 0; r < datalog_->rowCount(); ++r)
    for (int c = 0; c < StationTable::kCols; ++c) datalog_->setItem(r, c, new QTableWidgetItem);
  // Sized with the title row included, so it is indexed by the model's row numbers and not by the
  // widget's.
  tableShown_.assign(StationTable::kRows, std::vector<CellShown>(StationTable::kCols));

  connect(datalog_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // refreshTable moves the current cell itself, and that must not be written back as the
    // analyst's choice. Negative numbers mean that the table has no current cell.
    if (refreshing_ || row < 0 || col < 0) return;
    s_.station.datalog.row = row + 1;
    s_.station.datalog.col = col;
  });
  // The row is converted to the model's numbering before it is passed on. Unlike a plain move of
  // the current cell, this runs a handler and so ends in a redraw.
  connect(datalog_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    forward([this, row, col] { RelocateToCell(s_, row + 1, col); });
  });
}

void AcquireWindow::buildStatusBar() {
  statusBar1_ = new KeyBar;
  name(statusBar1_, "StatusBar1");
  for (const auto& [text, tip] : kKeyPanels)
    statusBar1_->addPanel(QString::fromLatin1(text), QString::fromLatin1(tip));
}

// The handler finishes before the redraw, so the window shows its complete result. When changed is
// set, it takes over the redrawing and the window does not refresh itself here; whoever sets it
// must see to that.
void AcquireWindow::forward(const std::function<void()>& handler) {
  handler();
  if (changed) changed();
  else refresh();
}

// refresh leaves a control alone while its remembered value equals the model's. Suppose "12" is
// shown, the analyst types "123" and a handler puts "12" back: without forgetting, the two would
// seem equal and "123" would stay on the screen.
void AcquireWindow::watchEdits() {
  // What the analyst changes is no longer what the window last showed.
  for (QLineEdit* box : txtStaInfo_)
    connect(box, &QLineEdit::textEdited, this, [this, box] { shown_.forget(box); });
  for (QLineEdit* box : txtBlank_)
    connect(box, &QLineEdit::textEdited, this, [this, box] { shown_.forget(box); });
  connect(combo1_, &QComboBox::editTextChanged, this, [this] {
    if (!refreshing_) shown_.forget(combo1_);
  });
  connect(check1_, &QCheckBox::toggled, this, [this] {
    if (!refreshing_) shown_.forget(check1_);
  });
  // toggled rather than clicked, because choosing one button also switches another off, and both
  // then differ from what was remembered.
  for (QRadioButton* option : option1_)
    connect(option, &QRadioButton::toggled, this, [this, option] {
      if (!refreshing_) shown_.forget(option);
    });
}

void AcquireWindow::refresh() {
  // Held up through the writes below, since several of these controls send the same signals for
  // program changes as for the analyst's own.
  refreshing_ = true;
  const AcquireForm& a = s_.acq;
  const StationData& st = s_.station;

  shown_.title(this, a.caption);
  // The null in front lets the model's buttons share the indexes of command_.
  const Button* commands[] = {nullptr, &a.command1, &a.command2, &a.command3,
                              &a.command4, &a.command5, &a.command6};
  for (int i = 1; i <= 6; ++i) shown_.button(command_[i], *commands[i]);
  for (int k = 0; k < 4; ++k) {
    shown_.text(option1_[k], a.option1[k].caption);
    shown_.toolTip(option1_[k], a.option1[k].tooltip);
  }
  // Collected with |= and not ||, so flagDiffers is called for the four buttons even after the
  // first difference.
  bool optionsDiffer = false;
  for (int k = 0; k < 4; ++k)
    optionsDiffer |= shown_.flagDiffers(option1_[k], ShownCache::kChecked, a.option1[k].selected);
  if (optionsDiffer) {
    // The model may select none: exclusivity is lifted while the states are set.
    for (QRadioButton* option : option1_) option->setAutoExclusive(false);
    for (int k = 0; k < 4; ++k) ShowChecked(option1_[k], a.option1[k].selected);
    for (QRadioButton* option : option1_) option->setAutoExclusive(true);
  }

  for (int i = 0; i < 15; ++i) shown_.text(lblStaInfo_[i], st.lblStaInfo[i]);
  for (int i = 0; i < 14; ++i) shown_.text(txtStaInfo_[i], st.txtStaInfo[i]);
  // Must come before the edit text is shown. Clearing the box empties that text, and filling an
  // empty box can select its first entry; the line that shows combo1 then puts the model's text
  // back.
  if (shownInitials_ != st.combo1List) {
    combo1_->clear();
    for (const std::string& initials : st.combo1List) combo1_->addItem(ToQt(initials));
    shownInitials_ = st.combo1List;
    shown_.forget(combo1_);  // clearing the list cleared its edit text
  }
  // A combo box has no plain text and setText pair, so the functions that read and write its edit
  // text are named here.
  shown_.text(combo1_, st.combo1, &QComboBox::currentText, &QComboBox::setEditText);

  shown_.text(frame1_, a.frame1Caption, &QGroupBox::title, &QGroupBox::setTitle);
  shown_.text(txtReading_, a.txtReading);
  for (int i = 0; i < 3; ++i) shown_.text(txtStats_[i], a.txtStats[i]);
  shown_.text(check1_, a.check1.caption);
  shown_.toolTip(check1_, a.check1.tooltip);
  shown_.checked(check1_, a.check1.checked);
  for (int i = 0; i <= 10; ++i) {
    shown_.text(lblBlank_[i], st.lblBlank[i]);
    shown_.text(txtBlank_[i], st.txtBlank[i]);
  }
  chart_->refresh();

  // Compared as the model's text: the box's own plain text is rebuilt from its document.
  if (shownText4_ != a.text4) {
    // Setting the text puts the cursor back at the start and can move the view, so it is done on a
    // change and not with every reading.
    text4_->setPlainText(ToQtLines(a.text4));
    shownText4_ = a.text4;
  }
  for (int i = 0; i < 10; ++i) shown_.text(txtRead_[i], a.txtRead[i]);
  shown_.text(text1_, a.text1);
  for (int q = 1; q <= 20; ++q) shown_.text(txtMean_[q], a.txtMean[q]);

  refreshTable();
  // Lowered before applyFocus, because moving the focus can reach focusChanged, which may run a
  // handler and refresh the window again.
  refreshing_ = false;
  applyFocus();
}

void AcquireWindow::refreshTable() {
  const StationTable& t = s_.station.datalog;
  // The revision is a shortcut past the whole walk: while it equals the one last shown, no cell is
  // compared. A change of a text, bold or grey state in the model is therefore seen only if the
  // revision moves with it.
  for (int r = 0; r < StationTable::kRows && t.revision != tableShownRevision_; ++r) {
    for (int c = 0; c < StationTable::kCols; ++c) {
      CellShown& shown = tableShown_[r][c];
      const std::string& text = t.cells[r][c];
      const bool bold = t.bold[r][c], grey = t.grey[r][c];
      // After a new revision, this comparison limits the work to the cells that differ.
      if (shown.set && shown.text == text && shown.bold == bold && shown.grey == grey) continue;
      // Row 0 is the fixed title row: the table's header.
      QTableWidgetItem* item = r == 0 ? datalog_->horizontalHeaderItem(c) : datalog_->item(r - 1, c);
      item->setText(ToQt(text));
      QFont font = item->font();
      font.setBold(bold);
      item->setFont(font);
      // An empty brush gives the cell its normal background back. The title row has no grey state
      // to show.
      if (r > 0) item->setBackground(grey ? QBrush(kGreyCell) : QBrush());
      shown = {text, bold, grey, true};
    }
  }
  // Stored after the loop, whose condition still compares with the old value.
  tableShownRevision_ = t.revision;
  // The current cell is checked even when the revision is unchanged. Row 0 is refused because the
  // header cannot be current, and a cell that is already current is not set again, which could
  // scroll the table.
  if (t.row >= 1 && t.row < StationTable::kRows && t.col >= 0 && t.col < StationTable::kCols &&
      (datalog_->currentRow() != t.row - 1 || datalog_->currentColumn() != t.col))
    datalog_->setCurrentCell(t.row - 1, t.col);
}

void AcquireWindow::applyFocus() {
  // Equal names mean that the model has asked for nothing new. Without this test a refresh could
  // pull the focus back from where the analyst has just moved it.
  if (s_.acq.focus == syncedFocus_) return;
  // Noted before the move and also when the target is missing or disabled, so a request is tried
  // once and not at each refresh.
  syncedFocus_ = s_.acq.focus;
  if (QWidget* target = control(s_.acq.focus); target && target->isEnabled())
    target->setFocus(Qt::OtherFocusReason);
}

// Climbs from the widget through its parents to the first one that control finds under its own
// name. The identity test passes over inner widgets that merely share a name with something else.
// The result is empty for the window itself and for widgets outside it.
std::string AcquireWindow::programNameOf(QWidget* w) const {
  // A control's inner parts (the combo box's editor, the table's viewport) count as the control.
  for (; w && w != this; w = w->parentWidget())
    if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("qt_scrollarea_viewport"))
      if (control(FromQt(w->objectName())) == w) return FromQt(w->objectName());
  return {};
}

void AcquireWindow::focusChanged(QWidget* old, QWidget* now) {
  // When the focus goes to another window or to nothing, the key filter and the model's focus name
  // stay as they are.
  if (!now || now->window() != this) return;
  if (keyHolder_ != now) {
    // The filter moves with the focus, so the old holder loses it. The window keeps its own,
    // installed by the constructor, for keys that arrive while no control has the focus.
    if (keyHolder_ && keyHolder_ != this) keyHolder_->removeEventFilter(keyPreview_.get());
    now->installEventFilter(keyPreview_.get());
    keyHolder_ = now;
  }
  const std::string nowName = programNameOf(now);
  // The model learns the new focus before LeaveHeaderField runs. If that handler asks for another
  // control, its request is not overwritten, and the following refresh sees it as different from
  // syncedFocus_.
  s_.acq.focus = nowName;
  syncedFocus_ = nowName;
  // Leaving a header field counts only for a move within the form (a message box opening or
  // another window being clicked leaves the field's edit open, as on the original desktop).
  if (!old || old->window() != this) return;
  for (int i = 0; i < 14; ++i)
    if (old == txtStaInfo_[i] && now != old) {
      forward([this, i] { LeaveHeaderField(s_, i); });
      return;
    }
}

// Returns true when the key is used up and must not reach the control. F12 and F1 go to their
// callbacks first, then the form's own keys to HandleFormKey, and last comes typing into the
// station table. F1 falls through to the form when no help callback is set or when it returns
// false.
bool AcquireWindow::previewKey(QWidget* target, QKeyEvent* key) {
  if (key->key() == Qt::Key_F12 && openReview) {
    openReview();
    return true;
  }
  if (key->key() == Qt::Key_F1 && openHelp && openHelp()) return true;
  if (const std::optional<Key> formKey = FormKeyOf(key->key())) {
    bool consumed = false;
    // forward redraws even when the handler does not consume the key, because the model may have
    // changed anyway.
    forward([&] { consumed = HandleFormKey(s_, *formKey); });
    // Space is always passed on to the focused control (the main button starts on it).
    if (*formKey != Key::Space && consumed) return true;
  }
  // Space gets here even after the form has handled it, so on the table it is also typed as
  // character 32.
  if (target == datalog_) {
    // Typing into the station table: the program's rule, on the table's current cell.
    int code = -1;
    if (key->key() == Qt::Key_Backspace) code = 8;
    else if (key->text().size() == 1) code = key->text().at(0).unicode();
    // Arrow keys carry no text and leave the code at -1, and Tab and Enter lie below 32, so these
    // stay with the table's own navigation.
    if (code == 8 || (code >= 32 && code <= 127)) {
      forward([this, code] { s_.station.datalog.typeChar(code); });
      return true;
    }
  }
  return false;
}

bool AcquireWindow::KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  // The widget test makes the cast below valid, since a filter can be installed on objects that
  // are not widgets.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  // Only at the key's first receiver (the focused control), not again as it bubbles up.
  QWidget* focus = QApplication::focusWidget();
  // With a line edit focused, an unused key reaches the window as well; the window is not the
  // focus widget then, so the form does not handle the key twice.
  const bool first = target == focus || (!focus && target == &form_);
  // previewKey runs only when both tests hold, so keys typed in a dialog, which is a window of its
  // own, are left alone.
  return first && target->window() == &form_ &&
         form_.previewKey(target, static_cast<QKeyEvent*>(event));
}

// Handles the two mouse actions for which these boxes have no signal. Other events go to the base
// class unchanged.
bool AcquireWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 14; ++i)
      if (watched == txtStaInfo_[i] &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        forward([this, i] { ClickHeaderField(s_, i); });
        // Returning false lets the line edit finish its own handling of the release, such as
        // ending a text selection.
        return false;
      }
  }
  if (type == QEvent::MouseButtonDblClick) {
    for (int q = 1; q <= 20; ++q)
      if (watched == txtMean_[q]) {
        forward([this, q] { DoubleClickMean(s_, q); });
        // The double click ends here and does not reach the display box.
        return true;
      }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace ravo
