/*
 * Turns the entries for a CAL station into a calibration record, draws it, and passes it on to the
 * history, the settings, the final data set or the printer. calculate() builds record_ from the
 * chosen station, the typed entries and leftOut_, and showCalibration() then fills the table,
 * charts, figures and record text from it. Unticking a table row changes leftOut_ and runs
 * calculate() again. reload() refreshes cruise_ and historyEntries_ and refills the station box
 * and history list, with their signals blocked so that refilling does not pass for a choice by the
 * analyst. An empty record_ means nothing is calculated; an index of 0 in it means not yet saved.
 */
#include "ui/calibration_tab.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calibration/use_calibration.h"
#include "model/session.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "text/format.h"
#include "ui/calibration_charts.h"
#include "ui/final_data_set_dialog.h"
#include "ui/labelled_controls.h"
#include "ui/qt_printer.h"
#include "ui/qt_text.h"

namespace ravo {
namespace {

constexpr const char* kTitle = "Calibration";
const QColor kBeyondColour(255, 215, 150);

// Made without a parent: the form layout hands the entry to the widget it is installed on, which
// then owns and deletes it.
QLineEdit* Entry(const QString& tip, const QString& placeholder = {}) {
  auto* e = new QLineEdit;
  e->setToolTip(tip);
  e->setPlaceholderText(placeholder);
  return e;
}

// Strong focus lets the keyboard reach a chart, so that its accessible name and description can be
// read out there.
QChartView* ChartView(const QString& name) {
  auto* view = new QChartView;
  view->setRenderHint(QPainter::Antialiasing);
  view->setAccessibleName(name);
  view->setFocusPolicy(Qt::StrongFocus);
  view->setMinimumSize(320, 240);
  return view;
}

QString Fixed(double v, int decimals) { return ToQt(FixedPoint(v, decimals)); }

QString Lines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQt(line);
  return text.join(QLatin1Char('\n'));
}

// setChart() gives the view ownership of the new chart and releases the old one to the caller, so
// the old one has to be deleted here or each recalculation would leak a chart. It is deleted only
// after the swap, when the view no longer uses it. The first call removes the empty chart a new
// QChartView starts with.
void SetChart(QChartView* view, QChart* chart) {
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

}  // namespace

CalibrationTab::CalibrationTab(Session& s, QtPrinter* printer, QWidget* parent)
    : QWidget(parent), s_(s), printer_(printer) {
  setObjectName(QStringLiteral("tabCalibration"));
  station_ = new QComboBox;
  station_->setToolTip(QStringLiteral("A saved station whose Line.Sta holds CAL: a dilution "
                                      "series of a chlorophyll-a standard"));
  conc_ = Entry(QStringLiteral("Each row's chlorophyll-a in ug/L of extract, comma-separated; an "
                               "empty entry leaves the row out. When given, the stock is not used"),
                QStringLiteral("C1,C2,... or the stock below"));
  stock_ = Entry(QStringLiteral("The stock's chlorophyll-a in ug/L"));
  // By the tip's formula, "0.8817,0.005,1" gives (0.8817 - 0.005) x 10^6 / (87.67 x 1) = 10000
  // ug/L. A row diluted 1/100 from that stock then holds 100 ug/L.
  absorbance_ = Entry(QStringLiteral("A664, A750 and the path length b in cm of the stock in "
                                     "90 % acetone: C0 = (A664 - A750) x 10^6 / (87.67 x b); "
                                     "used instead of a typed stock"),
                      QStringLiteral("A664,A750,b"));
  dilutions_ = Entry(QStringLiteral("Each row's mL of stock made up to its total mL"),
                     QStringLiteral("S1/T1,S2/T2,..."));
  limit_ = Entry(QStringLiteral("Rows whose Fs is further than this from F are marked"));
  limit_->setText(Fixed(kDefaultDeviationLimit, 0));
  auto* calculateButton = PushButton(QStringLiteral("Calcul&ate"),
                                 QStringLiteral("Work out F and tau from the station's rows"));
  connect(calculateButton, &QPushButton::clicked, this, &CalibrationTab::calculate);
  // activated comes only from a choice by the user, not from the setCurrentIndex() in reload(), so
  // a reload keeps the calibration shown. The numbers in leftOut_ refer to rows of one station, so
  // they are dropped before another one is calculated.
  connect(station_, &QComboBox::activated, this, [this] {
    leftOut_.clear();
    clearCalibration();
  });

  auto* form = new QFormLayout;
  // The Alt letters of the tab are all different: s, o, k, b, i and m on these labels, a, v, x, f
  // and h on the buttons, y on the history box. A new control needs a free letter, since Qt only
  // moves the focus between controls that share one.
  form->addRow(BuddyLabel(QStringLiteral("CAL &station:"), station_), station_);
  form->addRow(BuddyLabel(QStringLiteral("C&oncentrations (ug/L):"), conc_), conc_);
  form->addRow(BuddyLabel(QStringLiteral("Stoc&k C0 (ug/L):"), stock_), stock_);
  form->addRow(BuddyLabel(QStringLiteral("A&bsorbances:"), absorbance_), absorbance_);
  form->addRow(BuddyLabel(QStringLiteral("D&ilutions (mL/mL):"), dilutions_), dilutions_);
  auto* limitRow = new QHBoxLayout;
  limitRow->addWidget(limit_);
  limitRow->addWidget(calculateButton);
  form->addRow(BuddyLabel(QStringLiteral("Li&mit (%):"), limit_), limitRow);
  auto* entries = new QGroupBox(QStringLiteral("Calibration run"));
  entries->setLayout(form);

  history_ = new QListWidget;
  history_->setAccessibleName(QStringLiteral("Calibration history"));
  recordView_ = new QPlainTextEdit;
  recordView_->setReadOnly(true);
  recordView_->setAccessibleName(QStringLiteral("Calibration record"));
  recordView_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  recordView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // currentRowChanged also follows setCurrentRow() called from code, which is why reload() and
  // saveCalibration() block the list's signals before they select a row.
  connect(history_, &QListWidget::currentRowChanged, this, &CalibrationTab::showHistoryRecord);
  auto* historyLayout = new QVBoxLayout;
  historyLayout->addWidget(history_, 1);
  historyLayout->addWidget(recordView_, 2);
  auto* historyBox = new QGroupBox(QStringLiteral("Histor&y and record"));
  historyBox->setLayout(historyLayout);

  table_ = new QTableWidget(0, kColumns);
  table_->setAccessibleName(QStringLiteral("Calibration rows"));
  table_->setHorizontalHeaderLabels({"Row", "Rb", "Ra", "C (ug/L)", "Rb'", "Fs", "tau", "Dev %",
                                     "Loop %", "Use"});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  // itemChanged reports any change to an item, so other columns, and changes while no calibration
  // is shown, are ignored. The row number is read first because calculate() replaces or removes
  // the table's items: item must not be used after that call.
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != kUse || !record_) return;
    const int row = item->data(Qt::UserRole).toInt();
    if (item->checkState() == Qt::Checked) leftOut_.erase(row);
    else leftOut_.insert(row);
    calculate();
  });

  fitView_ = ChartView(QStringLiteral("Chlorophyll-a against reading"));
  residualView_ = ChartView(QStringLiteral("Deviation of each row's Fs from F"));
  numbers_ = new QLabel(QStringLiteral("Choose a CAL station, give its concentrations and "
                                       "Calculate."));
  numbers_->setAccessibleName(QStringLiteral("Calibration figures"));
  numbers_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  numbers_->setWordWrap(true);
  status_ = new QLabel;
  status_->setAccessibleName(QStringLiteral("Calibration status"));
  status_->setWordWrap(true);

  saveButton_ = PushButton(QStringLiteral("Sa&ve calibration"),
                       QStringLiteral("Add this calibration to the history in "
                                      "c:\\ravo\\calibrations"));
  useButton_ = PushButton(QStringLiteral("Use for the ne&xt stations"),
                      QStringLiteral("Write this F and tau into settings 07 and 08, after showing "
                                     "the values they replace"));
  auto* finalButton = PushButton(QStringLiteral("&Final data set..."),
                             QStringLiteral("Recompute the cruise with a pre- and a post-cruise "
                                            "calibration into final-DATE under the data path"));
  auto* printButton = PushButton(QStringLiteral("Print t&his calibration"),
                             QStringLiteral("Print both charts and the record"));
  connect(saveButton_, &QPushButton::clicked, this, &CalibrationTab::saveCalibration);
  connect(useButton_, &QPushButton::clicked, this, &CalibrationTab::useForNextStations);
  connect(finalButton, &QPushButton::clicked, this, &CalibrationTab::openFinalDataSet);
  connect(printButton, &QPushButton::clicked, this, &CalibrationTab::print);

  auto* top = new QHBoxLayout;
  top->addWidget(entries, 3);
  top->addWidget(historyBox, 2);
  auto* charts = new QHBoxLayout;
  charts->addWidget(fitView_, 1);
  charts->addWidget(residualView_, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {saveButton_, useButton_, finalButton, printButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 2);
  layout->addWidget(table_, 2);
  layout->addLayout(charts, 3);
  layout->addWidget(numbers_);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  // Both calls use widgets made above, so they stay at the end of the constructor. The first puts
  // empty charts in the views and disables saving; the second fills the station box and the
  // history.
  clearCalibration();
  reload();
}

CalibrationTab::~CalibrationTab() = default;

QChart* CalibrationTab::fitChart() const { return fitView_->chart(); }
QChart* CalibrationTab::residualChart() const { return residualView_->chart(); }

void CalibrationTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  reload();
}

// The station is found again by its procNum and the history entry by its position. record_,
// leftOut_ and the table are not touched, so a calibration on show outlives the reload even though
// cruise_ is replaced.
void CalibrationTab::reload() {
  cruise_ = ReadCruise(s_.ports.files, s_.settings);
  std::vector<std::string> problems;
  historyEntries_ = ReadCalibrationHistory(s_.ports.files, &problems);

  // Read before the box is cleared. If the station is gone from the cruise, findData() gives -1
  // and the first item is chosen; in an empty box index 0 selects nothing.
  const QString chosen = station_->currentData().toString();
  {
    const QSignalBlocker block(station_);
    station_->clear();
    for (const CruiseStation& st : cruise_.stations)
      if (st.read && IsCalStation(st))
        station_->addItem(QStringLiteral("%1  %2 (%3 rows)")
                              .arg(ToQt(st.procNum), ToQt(st.lineSta))
                              .arg(st.samples.size()),
                          ToQt(st.procNum));
    const int found = station_->findData(chosen);
    station_->setCurrentIndex(found >= 0 ? found : 0);
  }
  const int row = history_->currentRow();
  {
    // With signals blocked, clearing the list and selecting the row again does not run
    // showHistoryRecord(), so the record view keeps its text, which may be that of an unsaved
    // calibration.
    const QSignalBlocker block(history_);
    history_->clear();
    for (const CalibrationSummary& c : historyEntries_)
      history_->addItem(QStringLiteral("%1  %2  Proc # %3  %4  F %5  tau %6")
                            .arg(c.index)
                            .arg(ToQt(IsoDateTime(c.runDate).substr(0, 10)), ToQt(c.procNum),
                                 ToQt(c.lineSta), ToQt(c.fText), ToQt(c.tauText)));
    // The row is -1 when nothing was selected, and it may lie past the end if the history has
    // become shorter; in both cases no entry is selected.
    if (row >= 0 && row < history_->count()) history_->setCurrentRow(row);
  }
  // A new calibration of the same standard series starts from the last one's entries.
  const bool empty = conc_->text().isEmpty() && stock_->text().isEmpty() &&
                     absorbance_->text().isEmpty() && dilutions_->text().isEmpty();
  // Only when all four boxes are empty, so that nothing typed is overwritten; a single space
  // already counts as typed. The last history entry is the source, and if its file cannot be read
  // the boxes stay empty.
  if (empty && !historyEntries_.empty()) {
    const auto lines = s_.ports.files.readLines(std::string(kCalibrationsDir) + "\\" +
                                                historyEntries_.back().file);
    if (lines) {
      const ConcentrationSource last = SourceOfRecord(*lines);
      conc_->setText(ToQt(last.concentrations));
      stock_->setText(ToQt(last.stock));
      absorbance_->setText(ToQt(last.absorbance));
      dilutions_->setText(ToQt(last.dilutions));
    }
  }
  // Only the first problem found in the history is shown. Without one, the status keeps its
  // earlier message.
  if (!problems.empty()) status_->setText(ToQt(problems.front()));
  if (station_->count() == 0)
    numbers_->setText(QStringLiteral("No saved station of this cruise has CAL in its Line.Sta."));
}

// With no item in the box the current data is an invalid variant, which turns into an empty number
// to look up. calculate() takes a null result as no station chosen.
const CruiseStation* CalibrationTab::chosenStation() const {
  return cruise_.station(FromQt(station_->currentData().toString()));
}

// The text goes to the status line as well as to the prompter, so it can still be read once the
// message has been answered.
void CalibrationTab::tell(const QString& text) {
  status_->setText(text);
  s_.ports.prompter.tell(FromQt(text), kTitle, Icon::Exclamation);
}

// A missing station or an unreadable limit returns before anything changes, so the earlier
// calibration stays on show. Once MakeCalibrationRecord() has failed, the display is cleared,
// because the old figures would no longer belong to the entries.
bool CalibrationTab::calculate() {
  const CruiseStation* station = chosenStation();
  if (!station) {
    tell(QStringLiteral("Choose a CAL station first."));
    return false;
  }
  ConcentrationSource source{FromQt(conc_->text()), FromQt(stock_->text()),
                             FromQt(absorbance_->text()), FromQt(dilutions_->text())};
  // Concentrations win over absorbances, and absorbances over a typed stock; the losers are
  // blanked so that the record holds only the source used. With "5,10,20" and a stock of 10000,
  // the stock and the dilutions are dropped. With absorbances and a stock, only the stock is
  // dropped, as the dilutions are still needed. Text of spaces alone counts as not given.
  if (!Trim(source.concentrations).empty()) source.stock = source.absorbance = source.dilutions = "";
  else if (!Trim(source.absorbance).empty()) source.stock = "";
  CalibrationEntries entries;
  // leftOut_ is a set, so the row numbers arrive in ascending order and without duplicates.
  entries.leftOut.assign(leftOut_.begin(), leftOut_.end());
  const std::string limit = FromQt(limit_->text());
  // An empty limit is accepted and leaves entries.limitPercent at the value it was constructed
  // with.
  if (!Trim(limit).empty()) {
    const auto value = CalibrationNumber(limit);
    if (!value) {
      tell(QStringLiteral("The limit is a number of per cent (\"%1\").").arg(limit_->text()));
      return false;
    }
    entries.limitPercent = *value;
  }
  std::string error;
  auto record = MakeCalibrationRecord(s_.ports.files, cruise_, *station, source, entries,
                                      s_.settings.value(kFluorometer), s_.ports.clock.now(), error);
  if (!record) {
    clearCalibration();
    tell(ToQt(error));
    return false;
  }
  record_ = std::move(record);
  showCalibration();
  status_->setText(QStringLiteral("Not saved yet: Save calibration adds it to the history."));
  return true;
}

// leftOut_ is kept, so a caller that moves to another station clears it itself. With record_
// empty, useForNextStations() falls back on the entry selected in the history.
void CalibrationTab::clearCalibration() {
  record_.reset();
  const QSignalBlocker block(table_);
  table_->setRowCount(0);
  Calibration none;
  // The views get charts of an empty Calibration rather than none, so the old points and line
  // disappear.
  SetChart(fitView_, MakeFitChart(none));
  SetChart(residualView_, MakeResidualChart(none));
  saveButton_->setEnabled(false);
}

// record_ must hold a value here; calculate() sets it just before the call.
void CalibrationTab::showCalibration() {
  const Calibration& cal = record_->cal;
  {
    // Setting the data or the tick of a Use item would emit itemChanged, whose handler runs
    // calculate() and so this method again, in the middle of filling the table.
    const QSignalBlocker block(table_);
    table_->setRowCount(static_cast<int>(cal.rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
      const CalibrationRow& row = cal.rows[static_cast<size_t>(r)];
      // An fs of 0 stands for a row without a result: Fs and its deviation then show "-" instead
      // of a figure that looks measured.
      const bool hasFs = row.fs > 0;
      // The cells stand in the order of the Column enum, ten of each. The loop below runs to
      // kColumns, so a column added to the enum needs its cell here, or the loop reads past the
      // array, and its heading in the constructor.
      const QString cells[] = {QString::number(row.row),
                               ToQt(row.rb),
                               ToQt(row.ra),
                               row.c ? Fixed(*row.c, 3) : QStringLiteral("-"),
                               Fixed(row.rbNet, 4),
                               hasFs ? Fixed(row.fs, 7) : QStringLiteral("-"),
                               row.tau > 0 ? Fixed(row.tau, 4) : QStringLiteral("-"),
                               hasFs ? Fixed(row.deviationPercent, 2) : QStringLiteral("-"),
                               row.used() ? Fixed(row.loopPercent, 2) : QStringLiteral("-"),
                               row.used() ? QStringLiteral("used")
                                          : ToQt(row.leftOutBecause)};
      for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c != kUse) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (row.beyondLimit && c == kDeviation) {
          item->setBackground(kBeyondColour);
          item->setToolTip(QStringLiteral("Beyond the limit of %1 %").arg(Fixed(cal.limitPercent, 1)));
        }
        table_->setItem(r, c, item);
      }
      QTableWidgetItem* use = table_->item(r, kUse);
      // The calibration's own row number travels with the item, since leftOut_ holds those numbers
      // and not positions in the table.
      use->setData(Qt::UserRole, row.row);
      // A row that the analyst unticked and the rules reject too can still be ticked. Ticking it
      // takes it out of leftOut_ and recalculates; it then comes back unticked and with its box
      // locked.
      const bool byAnalyst = leftOut_.count(row.row) != 0;
      use->setCheckState(row.used() ? Qt::Checked : Qt::Unchecked);
      // A row the rules left out cannot be ticked back in; one the analyst left out can.
      if (!row.used() && !byAnalyst) use->setFlags(use->flags() & ~Qt::ItemIsUserCheckable);
      use->setToolTip(row.used() ? QStringLiteral("Untick to leave the row out")
                                 : QStringLiteral("Row %1 %2").arg(row.row).arg(ToQt(row.leftOutBecause)));
    }
  }
  SetChart(fitView_, MakeFitChart(cal));
  SetChart(residualView_, MakeResidualChart(cal));
  // The first arg() fills %1 to %8 in one pass, and each later one takes the lowest marker left:
  // cal.used goes to %9, the row count to %10 and the blank to %11. A % without a digit after it
  // is no marker and is printed as it stands.
  numbers_->setText(
      QStringLiteral("F = %1 (SD %2, CV %3 %)   F_fit = %4   R\u00b2 = %5   tau = %6 (SD %7, "
                     "CV %8 %)   %9 of %10 rows used, blank %11")
          .arg(ToQt(FText(cal.f)), Fixed(cal.fSd, 7), Fixed(cal.fCv, 2), Fixed(cal.fFit, 7),
               Fixed(cal.r2, 6), ToQt(TauText(cal.tau)), Fixed(cal.tauSd, 4), Fixed(cal.tauCv, 2))
          .arg(cal.used)
          .arg(cal.rows.size())
          .arg(ToQt(cal.blank)));
  fitView_->setAccessibleDescription(numbers_->text());
  recordView_->setPlainText(Lines(RecordLines(*record_)));
  // A record with a number is already in the history, so only one with index 0 can be saved.
  saveButton_->setEnabled(record_->index == 0);
}

// Changes the text view alone: record_, the table and the charts stay with the calibration last
// calculated. List rows match historyEntries_ by position, and the row is -1 when nothing is
// selected.
void CalibrationTab::showHistoryRecord() {
  const int row = history_->currentRow();
  if (row < 0 || row >= static_cast<int>(historyEntries_.size())) return;
  const std::string path =
      std::string(kCalibrationsDir) + "\\" + historyEntries_[static_cast<size_t>(row)].file;
  const auto lines = s_.ports.files.readLines(path);
  recordView_->setPlainText(lines ? Lines(*lines)
                                  : QStringLiteral("Unable to read %1")
                                        .arg(ToQt(s_.ports.files.nativePath(path))));
}

bool CalibrationTab::saveCalibration() {
  // The index guards against adding one calibration to the history twice, even when the method is
  // called without the button.
  if (!record_ || record_->index != 0) return false;
  std::string error;
  if (!SaveCalibration(s_.ports.files, *record_, error)) {
    tell(ToQt(error) + QStringLiteral(".  The calibration is not saved."));
    return false;
  }
  // The reload brings the new entry into historyEntries_ and the list, where it is then selected
  // as the last row. The record text comes from record_ itself, since the blocked signal keeps
  // showHistoryRecord() from reading the file. The status is set last because the reload may have
  // written a problem there.
  reload();
  {
    const QSignalBlocker block(history_);
    history_->setCurrentRow(history_->count() - 1);
  }
  recordView_->setPlainText(Lines(RecordLines(*record_)));
  saveButton_->setEnabled(false);
  status_->setText(QStringLiteral("Saved as calibration %1 in %2")
                       .arg(record_->index)
                       .arg(ToQt(s_.ports.files.nativePath(kCalibrationsDir))));
  return true;
}

// A calculated record goes first, even if it is unsaved and another entry is selected in the
// history. Both branches yield F and tau as text, the history's taken as stored without converting
// them back to numbers.
bool CalibrationTab::useForNextStations() {
  std::string f, tau;
  if (record_) {
    f = FText(record_->cal.f), tau = TauText(record_->cal.tau);
  } else if (const int row = history_->currentRow();
             row >= 0 && row < static_cast<int>(historyEntries_.size())) {
    f = historyEntries_[static_cast<size_t>(row)].fText;
    tau = historyEntries_[static_cast<size_t>(row)].tauText;
  } else {
    tell(QStringLiteral("Calculate a calibration or choose one in the history first."));
    return false;
  }
  // Written and Declined return from inside the switch; only Failed reaches the message after it.
  // The caller gets false for both a refusal and a failure, and the status line tells them apart.
  switch (UseForNextStations(s_.settings, s_.ports.files, s_.ports.prompter, f, tau)) {
    case UseOutcome::Written:
      status_->setText(QStringLiteral("Settings 07 and 08 now hold F = %1 and tau = %2: the next "
                                      "station opened takes them.")
                           .arg(ToQt(f), ToQt(tau)));
      return true;
    case UseOutcome::Declined:
      status_->setText(QStringLiteral("The settings are left as they are."));
      return false;
    case UseOutcome::Failed:
      break;
  }
  status_->setText(QStringLiteral("The settings could not be written; they are left as they are."));
  return false;
}

FinalDataSetDialog* CalibrationTab::openFinalDataSet() {
  if (historyEntries_.empty()) {
    tell(QStringLiteral("Save a pre-cruise and a post-cruise calibration first."));
    return nullptr;
  }
  // The dialog is built anew on each call, from the cruise and history last read by reload().
  // finalDialog_ is a plain pointer, so nothing else may delete the dialog while the tab lives; as
  // a child of the tab it goes with it at the end.
  delete finalDialog_;
  finalDialog_ = new FinalDataSetDialog(s_, cruise_, historyEntries_, this);
  finalDialog_->show();
  return finalDialog_;
}

void CalibrationTab::print() {
  // Without a QtPrinter the record goes to the session's printer and the charts are left out. With
  // one, lines and printer_ are the same object, so the single endDocument() closes the chart
  // pages and the text together.
  Printer& lines = printer_ ? static_cast<Printer&>(*printer_) : s_.ports.printer;
  if (printer_ && record_)
    for (QChartView* view : {fitView_, residualView_})
      printer_->printPage([view](QPainter& painter, const QRectF& page) {
        // The bottom 35 % of the page is cut off, so on a page 1000 units high the chart is fitted
        // into the upper 650. render() keeps the view's proportions within that area.
        view->render(&painter, page.adjusted(0, 0, 0, -page.height() * 0.35));
      });
  lines.setFont("COURIER NEW", 10);
  // The text is taken from the view, so the record printed is whichever one is being read there,
  // calculated or from the history.
  for (const QString& line : recordView_->toPlainText().split(QLatin1Char('\n')))
    lines.printLine(FromQt(line));
  lines.endDocument();
}

}  // namespace ravo
