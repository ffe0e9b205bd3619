/*
 * Lets the user pick a pre-cruise and a post-cruise calibration, shows per station what final
 * values computed from them change, and writes the result. A change of either box or of the tick
 * runs plan(), which replaces set_, the one planned data set the rest works from. It is either
 * whole, with the table filled and the three buttons enabled, or empty, with both cleared and the
 * reason in the status line. write() and the two exports take their values from set_ and refuse
 * without it, so what is written is what the table shows. Both exports end in writeExport(), which
 * guards the cruise's own files.
 */
#include "ui/final_data_set_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/session.h"
#include "platform/files.h"
#include "review/archive_export.h"
#include "review/cruise_reader.h"
#include "review/tidy_export.h"
#include "ui/labelled_controls.h"
#include "ui/qt_text.h"

namespace ravo {
namespace {

constexpr const char* kTitle = "Final data set";

// The first arg() fills %1; the other five texts go in together in one call, so a percent sign in
// one of them is not taken for a place to fill. Ten characters of the ISO time are its date, as in
// 2024-05-17.
QString Entry(const CalibrationSummary& c) {
  return QStringLiteral("%1: %2, Proc # %3 (%4), F %5, tau %6")
      .arg(c.index)
      .arg(ToQt(IsoDateTime(c.runDate).substr(0, 10)), ToQt(c.procNum), ToQt(c.lineSta),
           ToQt(c.fText), ToQt(c.tauText));
}

}  // namespace

// The cruise and the history are the dialog's own, but the session is held by reference and must
// outlive it.
FinalDataSetDialog::FinalDataSetDialog(Session& s, Cruise cruise,
                                       std::vector<CalibrationSummary> history, QWidget* parent)
    : QDialog(parent), s_(s), cruise_(std::move(cruise)), history_(std::move(history)) {
  setObjectName(QStringLiteral("dlgFinalDataSet"));
  setWindowTitle(QString::fromLatin1(kTitle));
  pre_ = new QComboBox;
  post_ = new QComboBox;
  // Both boxes list the whole history in its order, so a box's position is also the position in
  // history_; plan() relies on that.
  for (const CalibrationSummary& c : history_) {
    pre_->addItem(Entry(c));
    post_->addItem(Entry(c));
  }
  // The preset is found by its index field, which need not equal its place in the list. Without a
  // preset the box stays on its first entry.
  if (const auto preset = DefaultPreCalibration(history_, cruise_))
    for (size_t i = 0; i < history_.size(); ++i)
      if (history_[i].index == preset->index) pre_->setCurrentIndex(static_cast<int>(i));
  // The last entry is preset. With an empty history this is 0 - 1 = -1, no selection, which plan()
  // answers with a message.
  post_->setCurrentIndex(post_->count() - 1);
  interpolate_ = new QCheckBox(QStringLiteral("&Interpolate F and tau by each station's run date"));
  interpolate_->setToolTip(QStringLiteral("Unticked: every station gets the mean of the two "
                                          "calibrations"));

  summary_ = new QTableWidget(0, 9);
  summary_->setAccessibleName(QStringLiteral("Final data set summary"));
  summary_->setHorizontalHeaderLabels({"Proc #", "Line.Sta", "Samples", "AverCalF", "AveCalTau",
                                       "Chla median", "Chla largest", "Phaeo median",
                                       "Phaeo largest"});
  summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  summary_->verticalHeader()->hide();
  status_ = new QLabel;
  status_->setAccessibleName(QStringLiteral("Final data set status"));
  status_->setWordWrap(true);
  writeButton_ = new QPushButton(QStringLiteral("&Write"));
  writeButton_->setToolTip(QStringLiteral("Write the station and cruise database files and the "
                                          "summary to final-DATE under the data path; the "
                                          "station files are only read"));
  csvButton_ = new QPushButton(QStringLiteral("Export CS&V..."));
  csvButton_->setToolTip(QStringLiteral("The tidy CSV with these final values in its PostCal to "
                                        "AR and Calibration columns"));
  sbButton_ = new QPushButton(QStringLiteral("Export .s&b..."));
  sbButton_->setToolTip(QStringLiteral("The archive file with these final values, its header "
                                       "naming the calibrations"));
  connect(csvButton_, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QString(),
                                                      QStringLiteral("CSV files (*.csv)"));
    if (!file.isEmpty()) exportCsv(file);
  });
  connect(sbButton_, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export .sb"), QString(),
                                                      QStringLiteral("Archive files (*.sb)"));
    if (!file.isEmpty()) exportArchive(file);
  });
  auto* close = new QPushButton(QStringLiteral("Close"));
  // Otherwise Enter in the dialog could press one of these buttons, and so write files.
  for (QPushButton* b : {writeButton_, csvButton_, sbButton_, close}) b->setAutoDefault(false);
  connect(writeButton_, &QPushButton::clicked, this, &FinalDataSetDialog::write);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Connected only after the presets above, so that setting them does not plan before the table,
  // status line and buttons exist.
  connect(pre_, &QComboBox::currentIndexChanged, this, &FinalDataSetDialog::plan);
  connect(post_, &QComboBox::currentIndexChanged, this, &FinalDataSetDialog::plan);
  connect(interpolate_, &QCheckBox::toggled, this, &FinalDataSetDialog::plan);

  auto* form = new QFormLayout;
  form->addRow(BuddyLabel(QStringLiteral("&Pre-cruise calibration:"), pre_), pre_);
  form->addRow(BuddyLabel(QStringLiteral("P&ost-cruise calibration:"), post_), post_);
  form->addRow(interpolate_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(writeButton_);
  buttons->addWidget(csvButton_);
  buttons->addWidget(sbButton_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(summary_, 1);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  resize(900, 420);
  plan();
}

// Returns whether there is a set to write. The old set, rows and buttons go first, so that an
// early return cannot leave results of an earlier choice on offer.
bool FinalDataSetDialog::plan() {
  set_.reset();
  summary_->setRowCount(0);
  for (QPushButton* b : {writeButton_, csvButton_, sbButton_}) b->setEnabled(false);
  const int pre = pre_->currentIndex(), post = post_->currentIndex();
  // A box without entries gives -1, which the cast to size_t below would turn into a huge
  // subscript.
  if (pre < 0 || post < 0) {
    status_->setText(QStringLiteral("Save a pre-cruise and a post-cruise calibration first."));
    return false;
  }
  std::string error;
  set_ = PlanFinalDataSet(cruise_, history_[static_cast<size_t>(pre)],
                          history_[static_cast<size_t>(post)], interpolate_->isChecked(), error);
  if (!set_) {
    status_->setText(ToQt(error));
    return false;
  }
  // The rows must exist before setItem() below, which places nothing outside the table.
  summary_->setRowCount(static_cast<int>(set_->summary.size()));
  for (int r = 0; r < summary_->rowCount(); ++r) {
    const FinalSummaryRow& row = set_->summary[static_cast<size_t>(r)];
    // Nine cells in the order of the header labels. A row that is not dated has its F marked, so
    // 0.95 reads "0.95 (mean)".
    const QString cells[] = {ToQt(row.procNum), ToQt(row.lineSta), QString::number(row.samples),
                             ToQt(row.fText) + (row.dated ? QString() : QStringLiteral(" (mean)")),
                             ToQt(row.tauText), ToQt(SignedChange(row.medianChla)),
                             ToQt(SignedChange(row.largestChla)),
                             ToQt(SignedChange(row.medianPhaeo)),
                             ToQt(SignedChange(row.largestPhaeo))};
    for (int c = 0; c < 9; ++c) summary_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  for (QPushButton* b : {writeButton_, csvButton_, sbButton_}) b->setEnabled(true);
  const size_t n = set_->summary.size();
  // The folder is filled in last, so a percent sign in its path is left as it is.
  status_->setText(QStringLiteral("Changes are final minus at sea, mg/m^3. Write puts %1 %2 in %3")
                       .arg(n)
                       .arg(n == 1 ? QStringLiteral("station") : QStringLiteral("stations"))
                       .arg(ToQt(s_.ports.files.nativePath(set_->folder))));
  return true;
}

// The set stays after a write, so the exports, or another write, can follow. A failure is shown
// both in the status line and in a prompt.
bool FinalDataSetDialog::write() {
  if (!set_) return false;
  std::string error, kept;
  if (!WriteFinalDataSet(s_.ports.files, *set_, error, &kept)) {
    status_->setText(ToQt(error));
    tell(error + ".  The station files are left as they are.");
    return false;
  }
  status_->setText(QStringLiteral("Written to %1%2")
                       .arg(ToQt(s_.ports.files.nativePath(set_->folder)),
                            kept.empty() ? QString()
                                         : QStringLiteral("; the earlier one is kept as %1")
                                               .arg(ToQt(s_.ports.files.nativePath(kept)))));
  return true;
}

void FinalDataSetDialog::tell(const std::string& text) {
  s_.ports.prompter.tell(text, kTitle, Icon::Exclamation);
}

// The path is made absolute before it is compared, and the comparison comes before the write,
// since writing over one of the cruise's files would destroy the data the set is computed from.
bool FinalDataSetDialog::writeExport(const QString& file, const std::vector<std::string>& lines) {
  if (IsCruiseFile(s_.ports.files, cruise_, QFileInfo(file).absoluteFilePath().toStdString())) {
    tell(FromQt(file) + " is one of the cruise's own files; choose another name.");
    return false;
  }
  if (!s_.ports.files.writeLines(file.toStdString(), lines)) {
    tell("Unable to write " + FromQt(file) + ".");
    return false;
  }
  status_->setText(QStringLiteral("Wrote %1 with the final values").arg(file));
  return true;
}

bool FinalDataSetDialog::exportCsv(const QString& file) {
  if (!set_) return false;
  const ExportCalibration final = ExportCalibrationOf(*set_);
  return writeExport(file, TidyLines(cruise_, &final));
}

// The header is read afresh at each export, so keywords given meanwhile count without reopening
// the dialog. Only the first missing keyword is named; with two missing, the second shows at the
// next try.
bool FinalDataSetDialog::exportArchive(const QString& file) {
  if (!set_) return false;
  const auto header = ReadArchiveHeader(s_.ports.files);
  if (const auto missing = MissingArchiveKeywords(header, true); !missing.empty()) {
    tell("The archive header needs " + missing.front() +
         "; give it once on the Cruise Review's Export tab.");
    return false;
  }
  const ExportCalibration final = ExportCalibrationOf(*set_);
  // The archive's lines are given the bare file name, without its folder.
  return writeExport(file, ArchiveLines(cruise_, header, {}, FromQt(QFileInfo(file).fileName()),
                                        &final));
}

}  // namespace ravo
