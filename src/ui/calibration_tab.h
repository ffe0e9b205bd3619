#pragma once
// The Cruise Review's Calibration tab: a CAL station's calibration worked out from the
// concentrations given (typed, or a stock and its dilutions), its rows, fit and residuals drawn,
// saved to the calibration history, put into settings 07 and 08 for the next stations, and the
// way to the cruise's final data set. It reads the cruise and the history itself each time it is
// shown, and writes only its own files and, when asked, those two settings.
#include <QWidget>
#include <optional>
#include <set>
#include <vector>

#include "calibration/calibration_record.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ravo {

struct Session;
class QtPrinter;
class FinalDataSetDialog;

class CalibrationTab : public QWidget {
  Q_OBJECT
 public:
  explicit CalibrationTab(Session& s, QtPrinter* printer = nullptr, QWidget* parent = nullptr);
  ~CalibrationTab() override;

  // The table's columns.
  enum Column { kRow, kRb, kRa, kC, kRbNet, kFs, kTau, kDeviation, kLoop, kUse, kColumns };

  // Reads the cruise and the calibration history again; the entries and the calibration shown
  // stay.
  void reload();
  // The calibration of the station chosen with the entries given; false (the analyst told why)
  // when there is none.
  bool calculate();
  bool saveCalibration();
  // The calibration shown (else the one chosen in the history) into settings 07 and 08.
  bool useForNextStations();
  FinalDataSetDialog* openFinalDataSet();
  // Both charts and the record through the program's printer.
  void print();

  const std::optional<CalibrationRecord>& record() const { return record_; }
  QComboBox* stationBox() const { return station_; }
  QLineEdit* concentrationsEdit() const { return conc_; }
  QLineEdit* stockEdit() const { return stock_; }
  QLineEdit* absorbanceEdit() const { return absorbance_; }
  QLineEdit* dilutionsEdit() const { return dilutions_; }
  QLineEdit* limitEdit() const { return limit_; }
  QTableWidget* rowTable() const { return table_; }
  QListWidget* historyList() const { return history_; }
  QPlainTextEdit* recordView() const { return recordView_; }
  QLabel* numbers() const { return numbers_; }
  QLabel* status() const { return status_; }
  QChart* fitChart() const;
  QChart* residualChart() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const CruiseStation* chosenStation() const;
  void showCalibration();
  void showHistoryRecord();
  void clearCalibration();
  void tell(const QString& text);

  Session& s_;
  QtPrinter* printer_;
  Cruise cruise_;
  std::vector<CalibrationSummary> historyEntries_;
  std::optional<CalibrationRecord> record_;
  std::set<int> leftOut_;  // rows the analyst unticked
  FinalDataSetDialog* finalDialog_ = nullptr;

  QComboBox* station_ = nullptr;
  QLineEdit *conc_ = nullptr, *stock_ = nullptr, *absorbance_ = nullptr, *dilutions_ = nullptr,
            *limit_ = nullptr;
  QTableWidget* table_ = nullptr;
  QListWidget* history_ = nullptr;
  QPlainTextEdit* recordView_ = nullptr;
  QChartView *fitView_ = nullptr, *residualView_ = nullptr;
  QLabel* numbers_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton *saveButton_ = nullptr, *useButton_ = nullptr;
};

}  // namespace ravo
