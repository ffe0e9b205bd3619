/*
 * Builds the review window's tabs and keeps them in step with one cruise, read into cruise_. The
 * constructor makes the widgets first and calls reload last, because reload fills widgets on
 * several tabs. reload refills the boxes with signals blocked, then draws through showSeries and
 * showProfile; a later change of a box goes to those same two. refreshLive compares a text made by
 * liveState with the one kept from the last look and redraws or reloads when they differ.
 * Recalibration is two steps joined by recal_: one method plans, the other writes. Text exports
 * pass through writeExport, which refuses the cruise's own files.
 */
#include "ui/review_window.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QtSvg/QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/review_command.h"
#include "model/session.h"
#include "review/archive_export.h"
#include "review/control_limits.h"
#include "review/cruise_reader.h"
#include "review/tidy_export.h"
#include "text/format.h"
#include "text/numbers.h"
#include "ui/calibration_tab.h"
#include "ui/labelled_controls.h"
#include "ui/qt_printer.h"
#include "ui/qt_text.h"
#include "ui/review_charts.h"

namespace ravo {
namespace {

constexpr const char* kTitle = "Cruise Review";
// The shortest time between two looks at the files. Calls of refreshLive that come sooner are
// folded into one later look.
constexpr int kLookEveryMs = 500;
// Beside kArchiveAskedKeywords, in its order. (The other letters are taken on this tab.)
const char* const kHeaderLabels[] = {"&Investigators:",
                                     "&Affiliations:",
                                     "C&ontact:",
                                     "E&xperiment:",
                                     "Documents sent &with the data:",
                                     "Instrument manu&facturer:",
                                     "Instrument &model:",
                                     "Calibration files sent:"};
// Item data that marks the open station in stationBox_. The other entries carry their station name
// as data, so the open one is found by this mark and not by its label, which changes with the
// process number.
const QString kOpenStation = QStringLiteral("open");

// The view is returned without a parent; the layout or tab widget it is added to takes it over.
ZoomableChartView* ChartView(const QString& name) {
  auto* view = new ZoomableChartView;
  view->setRenderHint(QPainter::Antialiasing);
  view->setAccessibleName(name);
  view->setFocusPolicy(Qt::StrongFocus);  // reachable by Tab, so the view names itself
  // Small enough for a laptop screen at twice the scale; the window opens larger where it can.
  view->setMinimumSize(400, 180);
  return view;
}

// The chart laid out at a size of its own for the page, whatever the window's size, so its
// legend and axes are whole in the printout; the chart on the screen is left as it was.
void RenderForPage(QChart& chart, QPainter& painter, const QRectF& target) {
  // Kept so the chart can go back to its place in the view once the page is drawn.
  const QRectF shown = chart.geometry();
  // The layout is 1000 units wide, with the height in the target's proportion, so the picture
  // fills the target without being stretched. A target of 500 by 250 gives 1000 by 500.
  const QSizeF laidOut(1000, 1000 * target.height() / target.width());
  chart.resize(laidOut);
  // A resize only marks the layout as out of date; it would be redone later, from the event loop.
  // Activating it here puts the axes and legend in their new places before the scene is rendered.
  if (chart.layout()) chart.layout()->activate();
  chart.scene()->render(&painter, target, QRectF(chart.pos(), laidOut));
  chart.setGeometry(shown);
  if (chart.layout()) chart.layout()->activate();
}

// What the running band says of a series: its counts and the last value's state.
QString RunningVerdict(const HistorySeries&, const ControlChart& control) {
  // Stays empty when there are no points, so the sentence built below then ends after the counts.
  QString verdict;
  if (!control.points.empty()) {
    const ControlPoint& last = control.points.back();
    verdict = last.state == ControlState::Action    ? QStringLiteral("The last value is beyond 3 SD: act.")
              : last.state == ControlState::Warning ? QStringLiteral("The last value is beyond 2 SD: watch.")
              : last.state == ControlState::Within  ? QStringLiteral("The last value is within 2 SD.")
                                                    : QStringLiteral("Too few values to judge the last one.");
  }
  return QStringLiteral("%1 values against the values before each; beyond 2 SD (warning): %2; "
                        "beyond 3 SD (action): %3.  %4")
      .arg(control.points.size())
      .arg(control.warnings)
      .arg(control.actions)
      .arg(verdict);
}

// What the fixed baseline says: the baseline, each value a rule fired on (the last few when
// many) and the last value's state.
QString FixedVerdict(const FixedChart& fixed) {
  // Needs at least one point, because the last one is read below without a test. showSeries comes
  // here only when the values gave a baseline.
  const ControlBaseline& b = fixed.baseline;
  // Collects one entry for each point with a rule set. Values are numbered from 1, as in the
  // baseline boxes, so index 4 reads "value 5".
  QStringList fired;
  for (size_t i = 0; i < fixed.points.size(); ++i)
    if (fixed.points[i].rules)
      fired << QStringLiteral("value %1 %2").arg(i + 1).arg(ToQt(RuleNames(fixed.points[i].rules)));
  constexpr int kShown = 6;
  // How many entries are too many to show; zero or negative when all fit. With 9 fired, more is 3,
  // mid(3) keeps the last six, and the text ends with "(and 3 earlier)".
  const int more = static_cast<int>(fired.size()) - kShown;
  if (more > 0) fired = fired.mid(more);
  const JudgedPoint& last = fixed.points.back();
  // A fired rule outranks the warning state: a last value that is beyond 2 SD and also fires a
  // rule is reported as "act", not "watch".
  const QString verdict =
      last.rules ? QStringLiteral("The last value fires %1: act.").arg(ToQt(RuleNames(last.rules)))
      : last.state == ControlState::Warning ? QStringLiteral("The last value is beyond 2 SD: watch.")
                                            : QStringLiteral("The last value fires no rule.");
  // b.first counts from 0, so the range is printed as first + 1 to first + count: first 0 and
  // count 20 read "1 to 20". The arguments fill the places in order, so a new place in the text
  // needs its argument at the same position below.
  return QStringLiteral("%1 values; baseline values %2 to %3: mean %4, SD %5.  Rules fired (act): "
                        "%6%7.  Beyond 2 SD only (watch): %8.  %9")
      .arg(fixed.points.size())
      .arg(b.first + 1)
      .arg(b.first + b.count)
      .arg(ToQt(FixedPoint(b.mean, 4)), ToQt(FixedPoint(b.sd, 4)))
      .arg(fired.isEmpty() ? QStringLiteral("none") : fired.join(QStringLiteral("; ")))
      .arg(more > 0 ? QStringLiteral(" (and %1 earlier)").arg(more) : QString())
      .arg(fixed.warnings)
      .arg(verdict);
}

// Puts a plus before values above zero, so a rise stands out in the summary table. Zero gets no
// sign.
QString Signed(double v) { return ToQt((v > 0 ? "+" : "") + FormatNumber(v, "#0.000")); }

}  // namespace

// `printer` may be null: print then writes its text to the session's printer and leaves the chart
// pages out.
ReviewWindow::ReviewWindow(Session& s, QtPrinter* printer, QWidget* parent)
    : QWidget(parent), s_(s), printer_(printer) {
  setObjectName(QStringLiteral("frmCruiseReview"));
  setWindowTitle(QString::fromLatin1(kTitle));
  setAccessibleName(QString::fromLatin1(kTitle));
  // One shot is enough, since refreshLive starts the timer again whenever it is called too early.
  lookAgain_.setSingleShot(true);
  connect(&lookAgain_, &QTimer::timeout, this, &ReviewWindow::refreshLive);

  tabs_ = new QTabWidget;
  tabs_->setAccessibleName(QStringLiteral("Review views"));
  // The order of the tabs matters: kProfileTab, kRecalTab, kExportTab and kProblemsTab are used as
  // indexes into them, to choose the current chart, to jump to the export tab and to set the
  // problem count.
  tabs_->addTab(buildControlTab(), QStringLiteral("&Control chart"));
  tabs_->addTab(buildProfileTab(), QStringLiteral("&Depth profile"));
  tabs_->addTab(buildRecalTab(), QStringLiteral("R&ecalibration"));
  tabs_->addTab(buildExportTab(), QStringLiteral("Ex&port"));
  tabs_->addTab(buildProblemsTab(), QStringLiteral("Files &not read"));
  // The calibration's entries, table and two plots scroll rather than make the window taller than
  // a small screen.
  auto* calibration = new QScrollArea;
  // Lets the calibration tab grow with the window; the scroll bars appear only when it needs more
  // room than there is.
  calibration->setWidgetResizable(true);
  calibration->setFrameShape(QFrame::NoFrame);
  calibration->setWidget(new CalibrationTab(s_, printer_));
  tabs_->addTab(calibration, QStringLiteral("Calibra&tion"));

  auto* reloadButton =
      PushButton(QStringLiteral("Re&load"), QStringLiteral("Read the cruise's files again"));
  auto* printButton = PushButton(QStringLiteral("P&rint"),
                       QStringLiteral("Print the control chart, the depth profile and the "
                                      "recalibration summary"));
  auto* picture = PushButton(QStringLiteral("Save pict&ure..."),
                         QStringLiteral("Save the chart shown as an SVG picture"));
  auto* close = PushButton(QStringLiteral("Close"), QStringLiteral("Close the Cruise Review"));
  connect(reloadButton, &QPushButton::clicked, this, &ReviewWindow::reload);
  connect(printButton, &QPushButton::clicked, this, &ReviewWindow::print);
  auto* data = PushButton(QStringLiteral("Save data..."),
                          QStringLiteral("Save the numbers of the chart shown as CSV"));
  auto* resetZoom = PushButton(QStringLiteral("Reset &zoom"),
                               QStringLiteral("Show the whole chart again (0 or Home on the chart; "
                                              "drag or turn the wheel to zoom, arrows to pan)"));
  // The name is worked out at the click, from the tab then in front. A cancelled dialog gives an
  // empty name, and nothing is saved.
  connect(picture, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"), suggestedFile(currentChartName() + QStringLiteral(".svg")),
        QStringLiteral("SVG pictures (*.svg)"));
    if (!file.isEmpty()) savePicture(file);
  });
  connect(data, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save data"), suggestedFile(currentChartName() + QStringLiteral(".csv")),
        QStringLiteral("CSV files (*.csv)"));
    if (!file.isEmpty()) saveChartData(file);
  });
  // Looks up the view at the click, because which chart is meant depends on the tab then in front.
  connect(resetZoom, &QPushButton::clicked, this, [this] { currentView()->resetZoom(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the window as its Close button does.
  connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reloadButton);
  buttons->addWidget(printButton);
  buttons->addWidget(picture);
  buttons->addWidget(data);
  buttons->addWidget(resetZoom);
  buttons->addStretch(1);
  buttons->addWidget(close);

  auto* top = new QVBoxLayout(this);
  top->addWidget(tabs_, 1);
  top->addLayout(buttons);
  // Room for both charts' legends; the window host keeps it inside the screen.
  resize(1100, 760);
  // Has to come after all the tabs are built: it clears and fills boxes, tables and lists from
  // five of them, and a pointer not yet set would be used.
  reload();
}

// Proposes a full path for the save dialogs. The ending is either a bare extension, joined
// directly, or a chart's name with its extension, joined with a hyphen.
QString ReviewWindow::suggestedFile(const QString& ending) const {
  // Beside the cruise's files, named after the cruise: "0707SC.csv", "0707SC-control-chart.svg".
  const QString folder = ToQt(s_.ports.files.nativePath(cruise_.paths.dataPath));
  const QString cruise = ToQt(cruise_.paths.cruise).trimmed();
  // A blank cruise name becomes "cruise", so ".sb" gives "cruise.sb". With an empty data path the
  // file is proposed in the user's home folder.
  const QString name = (cruise.isEmpty() ? QStringLiteral("cruise") : cruise) +
                       (ending.startsWith(QLatin1Char('.')) ? ending : QLatin1Char('-') + ending);
  return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name);
}

ReviewWindow::~ReviewWindow() = default;

QWidget* ReviewWindow::buildControlTab() {
  auto* page = new QWidget;
  seriesBox_ = new QComboBox;
  controlView_ = ChartView(QStringLiteral("Control chart of the standards"));
  controlCounts_ = new QLabel;
  controlCounts_->setAccessibleName(QStringLiteral("Values beyond the bands"));
  controlCounts_->setWordWrap(true);  // the rules fired make a long text
  // Lets the user select and copy the verdict, and reach it by keyboard.
  controlCounts_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  baselineFrom_ = new QSpinBox;
  baselineTo_ = new QSpinBox;
  baselineFrom_->setToolTip(QStringLiteral("The first value of the baseline the limits come from"));
  baselineTo_->setToolTip(QStringLiteral("The last value of the baseline (default: the 20th, or "
                                         "the last when fewer)"));
  runningBand_ = new QCheckBox(QStringLiteral("Running &band instead"));
  runningBand_->setToolTip(QStringLiteral("Judge each value against the values saved before it, "
                                          "a band that widens with a slow drift"));
  // A baseline picked for one history means nothing for another, so the pick is dropped first. The
  // default must be set before showSeries, which reads the baseline from the boxes.
  connect(seriesBox_, &QComboBox::currentIndexChanged, this, [this] {
    baselinePicked_ = false;
    pickDefaultBaseline();
    showSeries();
  });
  // A change that arrives here counts as the user's own choice and is kept over later refreshes.
  // pickDefaultBaseline blocks these signals, so the values it sets are not taken for a choice.
  for (QSpinBox* box : {baselineFrom_, baselineTo_})
    connect(box, &QSpinBox::valueChanged, this, [this] {
      baselinePicked_ = true;
      showSeries();
    });
  connect(runningBand_, &QCheckBox::toggled, this, &ReviewWindow::showSeries);
  auto* row = new QHBoxLayout;
  row->addWidget(BuddyLabel(QStringLiteral("&History:"), seriesBox_));
  row->addWidget(seriesBox_, 1);
  // The baseline on a row of its own, so the tab stays narrow enough for a small screen.
  auto* baselineRow = new QHBoxLayout;
  baselineRow->addWidget(BuddyLabel(QStringLiteral("Baseline &values"), baselineFrom_));
  baselineRow->addWidget(baselineFrom_);
  baselineRow->addWidget(BuddyLabel(QStringLiteral("t&o"), baselineTo_));
  baselineRow->addWidget(baselineTo_);
  baselineRow->addWidget(runningBand_);
  baselineRow->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addLayout(baselineRow);
  layout->addWidget(controlView_, 1);
  layout->addWidget(controlCounts_);
  return page;
}

QWidget* ReviewWindow::buildProfileTab() {
  auto* page = new QWidget;
  stationBox_ = new QComboBox;
  profileView_ = ChartView(QStringLiteral("Depth profile"));
  hoverText_ = new QLabel(QStringLiteral("Point at a marker to name its tube and bottle."));
  hoverText_->setAccessibleName(QStringLiteral("Point under the pointer"));
  tubesAlways_ = new QCheckBox(QStringLiteral("Label tubes &always"));
  tubesAlways_->setToolTip(QStringLiteral("Write each point's tube beside it, not only on hover"));
  connect(stationBox_, &QComboBox::currentIndexChanged, this, &ReviewWindow::showProfile);
  connect(tubesAlways_, &QCheckBox::toggled, this, &ReviewWindow::showProfile);
  auto* row = new QHBoxLayout;
  row->addWidget(BuddyLabel(QStringLiteral("S&tation:"), stationBox_));
  row->addWidget(stationBox_, 1);
  row->addWidget(tubesAlways_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(profileView_, 1);
  layout->addWidget(hoverText_);
  return page;
}

// Lays out the two steps of a recalibration: compute and look at the changes, then write them. F
// and tau start from the current settings, so the user edits the values in use.
QWidget* ReviewWindow::buildRecalTab() {
  auto* page = new QWidget;
  fEdit_ = new QLineEdit(ToQt(s_.settings.value(kMachineFactor)));
  tauEdit_ = new QLineEdit(ToQt(s_.settings.value(kAcidRatio)));
  procFrom_ = new QLineEdit;
  procTo_ = new QLineEdit;
  procFrom_->setPlaceholderText(QStringLiteral("first"));
  procTo_->setPlaceholderText(QStringLiteral("last"));
  auto* compute = PushButton(QStringLiteral("&Show changes"),
                         QStringLiteral("Recompute every read station with this F and tau and "
                                        "show the changes; nothing is written yet"));
  writeButton_ = PushButton(QStringLiteral("&Write recal folder"),
                        QStringLiteral("Write the results files, the database file and the "
                                       "summary to recal-F-tau under the data path"));
  // Off until computeRecalibration has made a plan. Editing an entry or reloading the cruise turns
  // it off again, so the button never writes a plan that differs from the entries shown.
  writeButton_->setEnabled(false);
  connect(compute, &QPushButton::clicked, this, &ReviewWindow::computeRecalibration);
  connect(writeButton_, &QPushButton::clicked, this, &ReviewWindow::writeRecalibration);
  // A changed entry makes the shown summary stale: compute again before writing.
  for (QLineEdit* e : {fEdit_, tauEdit_, procFrom_, procTo_})
    connect(e, &QLineEdit::textEdited, this, [this] { writeButton_->setEnabled(false); });

  auto* form = new QFormLayout;
  form->addRow(BuddyLabel(QStringLiteral("New &F:"), fEdit_), fEdit_);
  form->addRow(BuddyLabel(QStringLiteral("New t&au:"), tauEdit_), tauEdit_);
  auto* range = new QHBoxLayout;
  range->addWidget(procFrom_);
  range->addWidget(BuddyLabel(QStringLiteral("t&o"), procTo_));
  range->addWidget(procTo_);
  form->addRow(BuddyLabel(QStringLiteral("Proc # fro&m:"), procFrom_), range);

  // The seven columns follow the order of the cells array in computeRecalibration, which fills
  // them by index; change both together.
  summary_ = new QTableWidget(0, 7);
  summary_->setAccessibleName(QStringLiteral("Recalibration summary"));
  summary_->setHorizontalHeaderLabels({"Proc #", "Line.Sta", "Samples", "Chla median",
                                       "Chla largest", "Phaeo median", "Phaeo largest"});
  summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  summary_->verticalHeader()->hide();
  recalStatus_ = new QLabel(QStringLiteral("Changes are new minus old, in mg/m^3."));
  recalStatus_->setAccessibleName(QStringLiteral("Recalibration status"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(compute);
  buttons->addWidget(writeButton_);
  buttons->addStretch(1);
  // Six columns, filled by index from the per-sample cells in computeRecalibration, in the same
  // order.
  samples_ = new QTableWidget(0, 6);
  samples_->setAccessibleName(QStringLiteral("Recalibration per sample"));
  samples_->setHorizontalHeaderLabels({"Proc #", "Tube", "Depth", "Chla old", "Chla new",
                                       "Change %"});
  samples_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  samples_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  samples_->verticalHeader()->hide();
  oldNewView_ = ChartView(QStringLiteral("Old against new Chla"));
  oldNewView_->setMinimumSize(300, 100);  // below the recalibration's entries on a small screen
  // Shown before anything is written: by station, by sample, and as a scatter.
  recalViews_ = new QTabWidget;
  recalViews_->addTab(summary_, QStringLiteral("By station"));
  recalViews_->addTab(samples_, QStringLiteral("By sample"));
  recalViews_->addTab(oldNewView_, QStringLiteral("Old against new"));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(recalViews_, 1);
  layout->addWidget(recalStatus_);
  return page;
}

QWidget* ReviewWindow::buildExportTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  const auto remembered = ReadArchiveHeader(s_.ports.files);
  // Field, keyword and label share the index i, and rememberHeader reads the fields back by that
  // same index, so the three arrays have to stay in one order.
  for (size_t i = 0; i < header_.size(); ++i) {
    header_[i] = new QLineEdit;
    // A keyword not yet remembered leaves its field empty, and rememberHeader asks for it at the
    // next archive export.
    const auto it = remembered.find(kArchiveAskedKeywords[i]);
    if (it != remembered.end()) header_[i]->setText(ToQt(it->second));
    form->addRow(BuddyLabel(QString::fromLatin1(kHeaderLabels[i]), header_[i]), header_[i]);
  }
  positions_ = new QLineEdit;
  positions_->setToolTip(QStringLiteral("Line.Sta,latitude,longitude lines, for casts whose CTD "
                                        "header has no position"));
  auto* browse = PushButton(QStringLiteral("&Browse..."), QStringLiteral("Choose a station-positions file"));
  browse->setAccessibleName(QStringLiteral("Browse for a station-positions file"));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Station positions"));
    if (!file.isEmpty()) positions_->setText(file);
  });
  auto* positionsRow = new QHBoxLayout;
  positionsRow->addWidget(positions_, 1);
  positionsRow->addWidget(browse);
  form->addRow(BuddyLabel(QStringLiteral("Station posi&tions:"), positions_), positionsRow);

  auto* sb = PushButton(QStringLiteral("Export .&sb..."),
                    QStringLiteral("The cruise's samples in the ocean-colour archive's format"));
  auto* csv = PushButton(QStringLiteral("Export CS&V..."),
                     QStringLiteral("One tidy row per sample: UTF-8, RFC 4180, ISO 8601 dates"));
  connect(sb, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export .sb"),
                                                      suggestedFile(QStringLiteral(".sb")),
                                                      QStringLiteral("Archive files (*.sb)"));
    if (!file.isEmpty()) exportArchive(file);
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                                      suggestedFile(QStringLiteral(".csv")),
                                                      QStringLiteral("CSV files (*.csv)"));
    if (!file.isEmpty()) exportCsv(file);
  });
  missingPlaces_ = new QLabel;
  missingPlaces_->setAccessibleName(QStringLiteral("Stations without a position or time"));
  missingPlaces_->setWordWrap(true);
  // textChanged also fires when Browse sets the text, where textEdited would answer to typing
  // alone, so the count of missing places follows both ways of naming a file.
  connect(positions_, &QLineEdit::textChanged, this, &ReviewWindow::showMissingPlaces);
  exportStatus_ = new QLabel(QStringLiteral("The archive header's values are remembered once given."));
  exportStatus_->setAccessibleName(QStringLiteral("Export status"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(sb);
  buttons->addWidget(csv);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(missingPlaces_);
  layout->addLayout(buttons);
  layout->addWidget(exportStatus_);
  layout->addStretch(1);
  // The header's eight entries scroll rather than make the window taller than a small screen.
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  return scroll;
}

QWidget* ReviewWindow::buildProblemsTab() {
  problems_ = new QListWidget;
  problems_->setAccessibleName(QStringLiteral("Files and lines that did not read"));
  return problems_;
}

// The pointers from these three getters do not last: showSeries, showProfile and
// computeRecalibration delete the old chart when they put in a new one. Ask again after any
// redraw.
QChart* ReviewWindow::controlChart() const { return controlView_->chart(); }
QChart* ReviewWindow::profileChart() const { return profileView_->chart(); }
QChart* ReviewWindow::oldNewChart() const { return oldNewView_->chart(); }

// Reads the cruise again while keeping the user's place: the history is found again by its
// position in the box, the station by its name.
void ReviewWindow::reload() {
  cruise_ = ReadCruise(s_.ports.files, s_.settings);
  // The plan was made from the cruise just replaced, so it is dropped with its table rows and
  // cannot be written any more.
  recal_.reset();
  writeButton_->setEnabled(false);
  summary_->setRowCount(0);
  samples_->setRowCount(0);

  // On the first load the box is empty and its index is -1; the maximum turns that into the first
  // series.
  const int series = std::max(0, seriesBox_->currentIndex());
  {
    // Without this, clear and the first addItem would signal a change of index, which would drop
    // the picked baseline and draw from a half-filled box.
    const QSignalBlocker block(seriesBox_);
    seriesBox_->clear();
    for (const HistorySeries& h : cruise_.history)
      seriesBox_->addItem(QStringLiteral("%1 (%2 %3)")
                              .arg(ToQt(h.title))
                              .arg(h.values.size())
                              .arg(h.values.size() == 1 ? QStringLiteral("value") : QStringLiteral("values")));
    // Keeps the index inside the new list. If series 2 was shown and two series remain, min(2, 1)
    // picks the last one; with no series the result is -1, nothing selected.
    seriesBox_->setCurrentIndex(std::min(series, seriesBox_->count() - 1));
  }
  // Must be read before the box is cleared. It is the entry's data, not its label, so an open
  // station stays selected even when its process number has changed.
  const QString station = stationBox_->currentData().toString();
  {
    const QSignalBlocker block(stationBox_);
    stationBox_->clear();
    // The open station goes first, so it is the one shown when the earlier choice is not found. An
    // open station without samples is not listed.
    if (s_.acq.visible && s_.station.sampleCount > 0)
      stationBox_->addItem(QStringLiteral("Open station %1 (%2)")
                               .arg(ToQt(s_.id.procNum), ToQt(s_.station.txtStaInfo[kInfoLineSta])),
                           kOpenStation);
    for (const std::string& name : ProfileStations(cruise_))
      stationBox_->addItem(ToQt(name), ToQt(name));
    // A station that is no longer in the cruise gives -1, and the first entry is shown instead.
    const int found = stationBox_->findData(station);
    stationBox_->setCurrentIndex(found >= 0 ? found : 0);
  }
  problems_->clear();
  // A line number of 0 stands for the file as a whole, so no line is named then.
  for (const ReadProblem& p : cruise_.problems)
    problems_->addItem(ToQt(s_.ports.files.nativePath(p.file)) +
                       (p.line ? QStringLiteral(", line %1").arg(p.line) : QString()) +
                       QStringLiteral(": ") + ToQt(p.what));
  showMissingPlaces();
  showCalibrationFiles();
  // Has to run before showSeries, because it fits the baseline boxes to the new number of values.
  pickDefaultBaseline();
  tabs_->setTabText(kProblemsTab, QStringLiteral("Files &not read (%1)").arg(cruise_.problems.size()));
  showSeries();
  showProfile();
  // Notes the state just drawn and restarts the clock, so the next refreshLive reacts only to what
  // changes after this load.
  liveState_ = liveState();
  sinceLook_.start();
}

// Makes a text that changes when the data shown may have changed: size and time of each history
// file, Chla and QC of the open station's rows, and the process number. A file of 812 bytes
// changed at millisecond 1000 adds "812:1000;". The text is only compared, never taken apart.
QString ReviewWindow::liveState() const {
  QString state;
  for (const HistorySeries& h : cruise_.history) {
    const QFileInfo info(QString::fromStdString(s_.ports.files.nativePath(h.path)));
    state += QStringLiteral("%1:%2;").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
  }
  // Rows start at 1, and the upper limit is the smaller of the sample count and the table's last
  // row, so a larger count does not read past the table.
  if (s_.acq.visible)
    for (int r = 1; r <= std::min<int>(s_.station.sampleCount, StationTable::kRows - 1); ++r)
      state += ToQt(s_.station.datalog.at(r, kColChla) + s_.station.datalog.at(r, kColQC)) + QLatin1Char('|');
  return state + ToQt(s_.id.procNum);
}

// May be called as often as wanted: calls that come too close together end in one delayed look,
// and nothing is drawn when the state is unchanged.
void ReviewWindow::refreshLive() {
  // A hidden window leaves liveState_ as it was, so a change made meanwhile is still found at the
  // first call after it is shown.
  if (!isVisible()) return;
  // If the last look was 300 ms ago, the timer is set to 500 - 300 + 1 = 201 ms. A timer already
  // running is left alone; restarting it on each call could put the look off for as long as calls
  // keep coming.
  if (sinceLook_.isValid() && sinceLook_.elapsed() < kLookEveryMs) {
    // Looked just now: look again once the half second is over, so a change is never missed.
    if (!lookAgain_.isActive())
      lookAgain_.start(static_cast<int>(kLookEveryMs - sinceLook_.elapsed()) + 1);
    return;
  }
  // The clock restarts even when nothing has changed, since it limits the reading of file times as
  // well as the redrawing.
  sinceLook_.start();
  const QString state = liveState();
  if (state == liveState_) return;
  liveState_ = state;
  // True whenever the session and the box disagree about an open station, so it covers a station
  // that was closed as well as one just opened. Either way the box needs to be filled again.
  const bool stationOpened = (s_.acq.visible && s_.station.sampleCount > 0) !=
                             (stationBox_->findData(kOpenStation) >= 0);
  // A save appended to a history file or wrote a station file: read the cruise again.
  if (stationOpened || !openStationShown()) return reload();
  // From here the open station is on the screen and still listed. Its profile is redrawn and the
  // histories are read again without refilling the boxes, so the user's choices stay.
  showProfile();
  const int series = seriesBox_->currentIndex();
  cruise_ = ReadCruise(s_.ports.files, s_.settings);
  // Setting the index the box already has sends no signal, so the handler that drops a picked
  // baseline does not run.
  seriesBox_->setCurrentIndex(series);
  pickDefaultBaseline();
  showSeries();
}

// Fits the boxes to the current series, and sets the default baseline unless the user has picked
// one. By the rule in the tooltip, 35 values give 1 to 20, and 7 values give 1 to 7.
void ReviewWindow::pickDefaultBaseline() {
  const int i = seriesBox_->currentIndex();
  // No series selected, or an index outside the history, counts as a series without values.
  const int n = i < 0 || i >= static_cast<int>(cruise_.history.size())
                    ? 0
                    : static_cast<int>(cruise_.history[static_cast<size_t>(i)].values.size());
  // Changes made here must not reach the handler in buildControlTab, which would mark them as the
  // user's pick and draw the chart in the middle of the update.
  const QSignalBlocker blockFrom(baselineFrom_), blockTo(baselineTo_);
  // The upper end is at least 1, so an empty series still gives a valid range of 1 to 1.
  baselineFrom_->setRange(1, std::max(1, n));
  baselineTo_->setRange(1, std::max(1, n));
  // A picked baseline keeps its values, except where the new range is shorter and setRange has
  // already pulled them inside it.
  if (baselinePicked_) return;
  baselineFrom_->setValue(1);
  // For an empty series this asks for 0, which the spin box raises to its minimum of 1.
  baselineTo_->setValue(std::min(n, static_cast<int>(kDefaultBaselineValues)));
}

// Draws the selected history with the fixed baseline or the running band, and writes the verdict
// below it. It reads all its choices from the widgets, so any handler can call it.
void ReviewWindow::showSeries() {
  const int i = seriesBox_->currentIndex();
  if (i < 0 || i >= static_cast<int>(cruise_.history.size())) return;
  const HistorySeries& h = cruise_.history[static_cast<size_t>(i)];
  const bool running = runningBand_->isChecked();
  // The baseline has no effect on the running band, so its boxes are greyed but keep their values
  // for when the band is switched off.
  baselineFrom_->setEnabled(!running);
  baselineTo_->setEnabled(!running);
  // Turns the boxes, which count from 1 and include both ends, into a start counted from 0 and an
  // end one past the last value. Boxes 3 and 20 give first 2 and last 20, which is 18 values.
  const size_t first = static_cast<size_t>(baselineFrom_->value() - 1);
  const size_t last = static_cast<size_t>(baselineTo_->value());
  // The test keeps the unsigned subtraction from wrapping round when the boxes are crossed: from 9
  // to 5 gives first 8 and last 5, and a count of 0 is passed.
  const auto baseline = BaselineOf(h.values, first, last > first ? last - first : 0);
  // setChart hands the replaced chart back to the caller, so it is held here and deleted once the
  // view has the new one.
  QChart* old = controlView_->chart();
  QString text;
  // Without a usable baseline the running band is drawn even though the box is not ticked; the
  // text then says why, unless the series is empty.
  if (running || !baseline) {
    const ControlChart control = ControlLimits(h.values);
    controlView_->setChart(MakeControlChart(h, control));
    text = RunningVerdict(h, control);
    if (!running && !h.values.empty())
      text = QStringLiteral("A baseline needs two values or more; the running band is shown.  ") +
             text;
  } else {
    const FixedChart fixed = JudgeAgainstBaseline(h.values, *baseline);
    controlView_->setChart(MakeFixedChart(h, fixed));
    text = FixedVerdict(fixed);
  }
  delete old;
  // For an empty series the verdict gives way to the path of the file the values are expected in.
  if (h.values.empty())
    text = QStringLiteral("No values yet in %1.").arg(ToQt(s_.ports.files.nativePath(h.path)));
  controlCounts_->setText(text);
  // Gives assistive technology the same words as the label; savePicture also writes this
  // description into the SVG.
  controlView_->setAccessibleDescription(text);
}

// With nothing selected the data is an invalid variant, which differs from the mark, so the answer
// is false.
bool ReviewWindow::openStationShown() const { return stationBox_->currentData() == kOpenStation; }

// The open station is taken from the session's table, so samples not yet saved are shown too; any
// other station comes from the cruise as last read.
DepthProfile ReviewWindow::currentProfile() const {
  if (openStationShown())
    return ProfileOfTable(s_.station.datalog, s_.station.sampleCount,
                          Trim(s_.station.txtStaInfo[kInfoLineSta]), s_.id.procNum);
  return ProfileOf(cruise_, FromQt(stationBox_->currentData().toString()));
}

void ReviewWindow::showProfile() {
  const DepthProfile profile = currentProfile();
  QChart* old = profileView_->chart();
  // The neighbours are looked up by the profile's own Line.Sta, so they follow the open station as
  // well as a saved one.
  std::vector<DepthProfile> neighbours;
  for (const std::string& name : NeighbourStations(cruise_, profile.lineSta))
    neighbours.push_back(ProfileOf(cruise_, name));
  profileView_->setChart(MakeProfileChart(profile, neighbours, tubesAlways_->isChecked(),
                                          [this](const QString& text) {
    // An empty text means the pointer has left the marker: the label returns to its hint and no
    // new tooltip is shown.
    hoverText_->setText(text.isEmpty() ? QStringLiteral("Point at a marker to name its tube and "
                                                        "bottle.")
                                       : text);
    if (!text.isEmpty()) QToolTip::showText(QCursor::pos(), text, profileView_);
  }));
  delete old;
  // Adds up the points of all casts, for the description that a screen reader gives and a saved
  // picture carries.
  int points = 0;
  for (const ProfileCast& c : profile.casts) points += static_cast<int>(c.points.size());
  profileView_->setAccessibleDescription(
      QStringLiteral("%1: %2 casts, %3 samples").arg(ToQt(profile.lineSta)).arg(profile.casts.size()).arg(points));
}

void ReviewWindow::tell(const QString& text) {
  s_.ports.prompter.tell(FromQt(text), kTitle, Icon::Exclamation);
}

// Plans the recalibration and shows it by station, by sample and as a scatter; writing is left to
// writeRecalibration. Returns false, with the reason shown, when no plan could be made.
bool ReviewWindow::computeRecalibration() {
  ProcRange range;
  const QString from = procFrom_->text().trimmed(), to = procTo_->text().trimmed();
  // A blank end leaves that limit as ProcRange sets it, so the range can be open at either side.
  if (!from.isEmpty()) range.first = static_cast<int>(Val(FromQt(from)));
  if (!to.isEmpty()) range.last = static_cast<int>(Val(FromQt(to)));
  std::string error;
  // A failed attempt also replaces the earlier plan, so an old result cannot be written under new
  // entries.
  recal_ = PlanRecalibration(cruise_, FromQt(fEdit_->text()), FromQt(tauEdit_->text()), range, error);
  // The rows go before the result is tested, so a failure does not leave the earlier plan's
  // numbers in the tables.
  summary_->setRowCount(0);
  samples_->setRowCount(0);
  writeButton_->setEnabled(recal_.has_value());
  if (!recal_) {
    recalStatus_->setText(ToQt(error));
    tell(ToQt(error));
    fEdit_->setFocus();
    return false;
  }
  summary_->setRowCount(static_cast<int>(recal_->summary.size()));
  for (int r = 0; r < summary_->rowCount(); ++r) {
    const RecalSummaryRow& row = recal_->summary[static_cast<size_t>(r)];
    // notComputed holds the reason a station was left out and is empty when it was computed. Such
    // a row still shows its station and sample count, with "not computed" in the four change
    // columns and the reason as a tooltip.
    const bool computed = row.notComputed.empty();
    const QString notComputed = QStringLiteral("not computed");
    const QString cells[] = {ToQt(row.procNum), ToQt(row.lineSta), QString::number(row.samples),
                             computed ? Signed(row.medianChla) : notComputed,
                             computed ? Signed(row.largestChla) : notComputed,
                             computed ? Signed(row.medianPhaeo) : notComputed,
                             computed ? Signed(row.largestPhaeo) : notComputed};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (!computed) item->setToolTip(QStringLiteral("Line 5 ") + ToQt(row.notComputed));
      summary_->setItem(r, c, item);
    }
  }
  samples_->setRowCount(static_cast<int>(recal_->samples.size()));
  for (int r = 0; r < samples_->rowCount(); ++r) {
    const RecalSampleRow& row = recal_->samples[static_cast<size_t>(r)];
    // A missing Chla is spelled out as "none", while a change that has no percentage leaves its
    // cell blank.
    const QString cells[] = {
        ToQt(row.procNum), ToQt(row.tube), ToQt(row.depth),
        row.oldChla.empty() ? QStringLiteral("none") : ToQt(row.oldChla),
        row.newChla.empty() ? QStringLiteral("none") : ToQt(row.newChla),
        row.changePercent ? ToQt(FixedPoint(*row.changePercent, 1)) : QString()};
    for (int c = 0; c < 6; ++c) samples_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  QChart* oldChart = oldNewView_->chart();
  oldNewView_->setChart(MakeOldNewChart(*recal_));
  delete oldChart;
  recalStatus_->setText(QStringLiteral("%1 stations; Write puts them in %2")
                            .arg(recal_->summary.size())
                            .arg(ToQt(s_.ports.files.nativePath(recal_->folder))));
  return true;
}

// Writes the plan exactly as it was shown, without computing again. With no plan it returns false
// and says nothing. The plan is kept afterwards, so a failed write can be repeated and print can
// still include the summary.
bool ReviewWindow::writeRecalibration() {
  if (!recal_) return false;
  std::string error;
  if (!WriteRecalibration(s_.ports.files, *recal_, error)) {
    recalStatus_->setText(ToQt(error));
    tell(ToQt(error) + QStringLiteral(".  The station files are left as they are."));
    return false;
  }
  recalStatus_->setText(QStringLiteral("Written to %1").arg(ToQt(s_.ports.files.nativePath(recal_->folder))));
  return true;
}

// Checks the header fields in order and stores them for later exports. It stops at the first empty
// one, opens the export tab, puts the cursor there and returns false; nothing has been stored at
// that point.
bool ReviewWindow::rememberHeader(bool calibrationFilesKnown) {
  // Starts from the stored header, so keywords that have no field on the tab are kept when it is
  // written back.
  std::map<std::string, std::string> values = ReadArchiveHeader(s_.ports.files);
  for (size_t i = 0; i < header_.size(); ++i) {
    const std::string keyword = kArchiveAskedKeywords[i];
    const std::string v = Trim(FromQt(header_[i]->text()));
    // The calibration files may stay blank when the stations carry a calibration record, because
    // exportArchive fills the value in from there.
    if (v.empty() && calibrationFilesKnown && keyword == kCalibrationFilesKeyword) continue;
    if (v.empty()) {
      tell(QStringLiteral("The archive header needs %1; it is asked once and remembered.")
               .arg(ToQt(keyword)));
      tabs_->setCurrentIndex(kExportTab);
      header_[i]->setFocus();
      return false;
    }
    values[keyword] = v;
  }
  // Compares with what is stored first, so an unchanged header is not written again.
  if (values != ReadArchiveHeader(s_.ports.files) && !WriteArchiveHeader(s_.ports.files, values))
    exportStatus_->setText(QStringLiteral("The header could not be remembered in %1")
                               .arg(ToQt(s_.ports.files.nativePath(kArchiveHeaderPath))));
  return true;
}

// Keeps three cases apart: no file named gives an empty map and the export goes on, an unreadable
// file gives nullopt and stops it, and a readable file gives its positions.
std::optional<std::map<std::string, StationPosition>> ReviewWindow::readPositions() {
  const QString positionsFile = positions_->text().trimmed();
  if (positionsFile.isEmpty()) return std::map<std::string, StationPosition>{};
  const auto lines = s_.ports.files.readLines(positionsFile.toStdString());
  if (!lines) return std::nullopt;
  // Lines that do not read are added to the list of problems and do not stop the export.
  std::vector<ReadProblem> problems;
  auto positions = ReadStationPositions(*lines, positionsFile.toStdString(), problems);
  for (const ReadProblem& p : problems)
    problems_->addItem(ToQt(p.file) + QStringLiteral(", line %1: ").arg(p.line) + ToQt(p.what));
  return positions;
}

// Runs at every change of the field, so a path may be half typed. A file that cannot be read is
// then treated like no file, without a message; the export is the one to complain.
void ReviewWindow::showMissingPlaces() {
  const QString positionsFile = positions_->text().trimmed();
  std::map<std::string, StationPosition> positions;
  if (!positionsFile.isEmpty())
    if (const auto lines = s_.ports.files.readLines(positionsFile.toStdString())) {
      std::vector<ReadProblem> ignored;  // listed when the export reads the file
      positions = ReadStationPositions(*lines, positionsFile.toStdString(), ignored);
    }
  const MissingPlaceAndTime m = MissingPlacesAndTimes(cruise_, positions);
  // Keeps the grammar right for a single one: 1 gives "1 station" and 3 gives "3 stations".
  auto stations = [](int n) {
    return n == 1 ? QStringLiteral("1 station") : QStringLiteral("%1 stations").arg(n);
  };
  missingPlaces_->setText(
      m.withoutPosition == 0 && m.withoutTime == 0
          ? QStringLiteral("Every station has a position and a cast time.")
          : QStringLiteral("In the .sb file %1 without a position get lat and lon -9999, %2 "
                           "without a cast time get date and time -9999.")
                .arg(stations(m.withoutPosition), stations(m.withoutTime)));
}

// Shows the carried calibration record as a placeholder, not as text, so the field still counts as
// empty and whatever the user types takes its place.
void ReviewWindow::showCalibrationFiles() {
  std::map<std::string, std::string> carried;
  QLineEdit* field = header_.back();  // calibration_files, the last asked
  // The condition is evaluated first and fills `carried`, which the branch for true then reads.
  field->setPlaceholderText(
      AddCarriedCalibration(s_.ports.files, cruise_, carried)
          ? QStringLiteral("%1, the calibration record the stations carry")
                .arg(ToQt(carried[kCalibrationFilesKeyword]))
          : QStringLiteral("the calibration files sent with the data"));
}

// Checks the header, then the positions, and only then builds and writes the lines. Any step that
// fails returns false before the file is touched.
bool ReviewWindow::exportArchive(const QString& file) {
  std::map<std::string, std::string> header = ReadArchiveHeader(s_.ports.files);
  // Asked before the header is checked, because the answer decides whether a blank calibration
  // field is accepted.
  const bool carried = AddCarriedCalibration(s_.ports.files, cruise_, header);
  if (!rememberHeader(carried)) return false;
  const auto positions = readPositions();
  if (!positions) {
    tell(QStringLiteral("Unable to read the station-positions file %1.")
             .arg(positions_->text().trimmed()));
    return false;
  }
  header = ReadArchiveHeader(s_.ports.files);
  AddCarriedCalibration(s_.ports.files, cruise_, header);
  // The archive lines get the bare file name, without its folder.
  const auto lines = ArchiveLines(cruise_, header, *positions, FromQt(QFileInfo(file).fileName()));
  if (!writeExport(file, lines)) return false;
  exportStatus_->setText(QStringLiteral("Wrote %1 (%2 lines)").arg(file).arg(lines.size()));
  return true;
}

// The common end of the archive, CSV and chart data exports. It reports its own failures, so
// callers just return false.
bool ReviewWindow::writeExport(const QString& file, const std::vector<std::string>& lines) {
  // The path is made absolute first, so that a name given relative to the working folder is also
  // compared in full.
  if (IsCruiseFile(s_.ports.files, cruise_, QFileInfo(file).absoluteFilePath().toStdString())) {
    tell(QStringLiteral("%1 is one of the cruise's own files; choose another name.").arg(file));
    return false;
  }
  if (!s_.ports.files.writeLines(file.toStdString(), lines)) {
    tell(QStringLiteral("Unable to write %1.").arg(file));
    return false;
  }
  return true;
}

bool ReviewWindow::exportCsv(const QString& file) {
  const auto lines = TidyLines(cruise_);
  if (!writeExport(file, lines)) return false;
  // The first line is not counted as a row: 41 lines are reported as 40 rows.
  exportStatus_->setText(QStringLiteral("Wrote %1 (%2 rows)").arg(file).arg(lines.size() - 1));
  return true;
}

// Saves the chart as it stands on the screen, with its present size and zoom, unlike print, which
// lays the chart out anew for the page.
bool ReviewWindow::savePicture(const QString& file) {
  QChartView* view = currentView();
  QSvgGenerator svg;
  svg.setFileName(file);
  // The size and the view box are the same, so one pixel of the view becomes one unit of the
  // picture and nothing is scaled.
  svg.setSize(view->size());
  svg.setViewBox(QRect(QPoint(0, 0), view->size()));
  svg.setTitle(view->accessibleName());
  svg.setDescription(view->accessibleDescription());
  QPainter painter;
  // Fails when the file cannot be opened for writing, before anything is drawn.
  if (!painter.begin(&svg)) {
    tell(QStringLiteral("Unable to write the picture %1.").arg(file));
    return false;
  }
  view->render(&painter);
  return painter.end();
}

// The tabs without a chart of their own here, such as the export tab, fall back to the control
// chart. currentChartName makes the same choice and must be kept in step, or a file would be named
// after the wrong chart.
ZoomableChartView* ReviewWindow::currentView() const {
  switch (tabs_->currentIndex()) {
    case kProfileTab: return profileView_;
    case kRecalTab: return oldNewView_;
    default: return controlView_;
  }
}

QString ReviewWindow::currentChartName() const {
  switch (tabs_->currentIndex()) {
    case kProfileTab: return QStringLiteral("depth-profile");
    case kRecalTab: return QStringLiteral("recalibration");
    default: return QStringLiteral("control-chart");
  }
}

// Writes the numbers behind the chart in front. Returns false without a message if the view has no
// chart; other failures are reported by writeExport.
bool ReviewWindow::saveChartData(const QString& file) {
  const QChart* chart = currentView()->chart();
  if (!chart) return false;
  return writeExport(file, ChartDataLines(*chart));
}

// Prints the two charts first, one page request each, then the text. With no Qt printer there is
// nothing to paint on, and only the text is printed.
void ReviewWindow::print() {
  // The program's printer; a Qt printer given for pictures is that printer in the program.
  Printer& lines = printer_ ? static_cast<Printer&>(*printer_) : s_.ports.printer;
  if (printer_) {
    printer_->nameDocument(ToQt("review-" + cruise_.paths.cruise));
    // The view is captured by value, so each page keeps its own view and does not depend on the
    // loop variable.
    for (QChartView* view : {controlView_, profileView_})
      printer_->printPage([view](QPainter& painter, const QRectF& page) {
        // Leaves the bottom 35 percent of the page free: on a page 1000 units high the chart takes
        // the top 650.
        RenderForPage(*view->chart(), painter, page.adjusted(0, 0, 0, -page.height() * 0.35));
      });
  }
  lines.setFont("COURIER NEW", 10);
  lines.printLine("Cruise Review, cruise " + cruise_.paths.cruise + ", " + cruise_.paths.ship);
  lines.printLine(FromQt(controlCounts_->text()));
  lines.printLine("");
  // The recalibration summary is printed only while there is a plan; a reload drops it until the
  // changes are computed again.
  if (recal_)
    for (const std::string& line : SummaryTable(*recal_)) lines.printLine(line);
  if (!cruise_.problems.empty()) {
    lines.printLine("");
    lines.printLine("Files and lines that did not read:");
    for (int i = 0; i < problems_->count(); ++i) lines.printLine(FromQt(problems_->item(i)->text()));
  }
  lines.endDocument();
}

}  // namespace ravo
