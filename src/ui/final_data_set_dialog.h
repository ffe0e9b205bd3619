#pragma once
// "Final data set...": the pre- and post-cruise calibrations picked from the history, the mean or
// the interpolation by date, the summary per station shown before final-<date>\ is written.
#include <QDialog>
#include <optional>
#include <vector>

#include "calibration/final_data_set.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ravo {

struct Session;

class FinalDataSetDialog : public QDialog {
  Q_OBJECT
 public:
  FinalDataSetDialog(Session& s, Cruise cruise, std::vector<CalibrationSummary> history,
                     QWidget* parent = nullptr);

  // The plan of the calibrations chosen, shown in the summary; false (said why) when none.
  bool plan();
  // Writes the planned folder; false (the analyst told why) when it was not written.
  bool write();
  // The Cruise Review's exports with the final values of the plan, to a native file name; the
  // archive takes the header remembered on the Export tab.
  bool exportCsv(const QString& file);
  bool exportArchive(const QString& file);

  QComboBox* preBox() const { return pre_; }
  QComboBox* postBox() const { return post_; }
  QCheckBox* interpolateBox() const { return interpolate_; }
  QTableWidget* summaryTable() const { return summary_; }
  QPushButton* writeButton() const { return writeButton_; }
  QLabel* status() const { return status_; }
  const std::optional<FinalDataSet>& planned() const { return set_; }

 private:
  bool writeExport(const QString& file, const std::vector<std::string>& lines);
  void tell(const std::string& text);

  Session& s_;
  Cruise cruise_;
  std::vector<CalibrationSummary> history_;
  std::optional<FinalDataSet> set_;
  QComboBox *pre_ = nullptr, *post_ = nullptr;
  QCheckBox* interpolate_ = nullptr;
  QTableWidget* summary_ = nullptr;
  QPushButton *writeButton_ = nullptr, *csvButton_ = nullptr, *sbButton_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace ravo
