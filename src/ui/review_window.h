#pragma once
// The Cruise Review window: the standards' control chart, each station's depth profile, the
// recalibration of the cruise and its exports, drawn from the review core. It reads the cruise's
// files and writes only its own (the recal folder, the exports, the remembered archive header).
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "review/archive_export.h"
#include "review/cruise.h"
#include "review/depth_profile.h"
#include "review/recalibration.h"

class QCheckBox;
class QChart;
class QSpinBox;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ravo {

struct Session;
class ZoomableChartView;
class QtPrinter;

class ReviewWindow : public QWidget {
  Q_OBJECT
 public:
  // `printer` prints the charts as pictures; without it only the text pages print, through the
  // session's printer.
  explicit ReviewWindow(Session& s, QtPrinter* printer = nullptr, QWidget* parent = nullptr);
  ~ReviewWindow() override;

  enum Tab { kControlTab, kProfileTab, kRecalTab, kExportTab, kProblemsTab, kCalibrationTab };

  // Reads the cruise again from the settings' data path.
  void reload();
  // After an event: a history file that grew or the open station's new results redraw the
  // charts (looked at no more than twice a second).
  void refreshLive();

  // Recalibration: the summary of the F, tau and range typed; writing the recal folder.
  bool computeRecalibration();
  bool writeRecalibration();
  // The exports, to a native file name. False (the analyst told why) when nothing was written.
  bool exportArchive(const QString& file);
  bool exportCsv(const QString& file);
  // Prints both charts and the summary through the program's printer.
  void print();
  // The chart of the current view (the control chart when another tab is shown) as SVG.
  bool savePicture(const QString& file);
  // That chart's numbers as CSV ("series,x,y").
  bool saveChartData(const QString& file);
  // The file an export or picture dialog offers: in the cruise's data folder, named after the
  // cruise and ending in `ending` (".csv", or "control-chart.svg" after a dash).
  QString suggestedFile(const QString& ending) const;

  const Cruise& cruise() const { return cruise_; }
  QTabWidget* tabs() const { return tabs_; }
  QComboBox* seriesBox() const { return seriesBox_; }
  QComboBox* stationBox() const { return stationBox_; }
  QChart* controlChart() const;
  QChart* profileChart() const;
  QLabel* controlCounts() const { return controlCounts_; }
  QSpinBox* baselineFrom() const { return baselineFrom_; }
  QSpinBox* baselineTo() const { return baselineTo_; }
  QCheckBox* runningBand() const { return runningBand_; }
  QLabel* hoverText() const { return hoverText_; }
  QLineEdit* fEdit() const { return fEdit_; }
  QLineEdit* tauEdit() const { return tauEdit_; }
  QLineEdit* procFrom() const { return procFrom_; }
  QLineEdit* procTo() const { return procTo_; }
  QTableWidget* summaryTable() const { return summary_; }
  QTableWidget* sampleTable() const { return samples_; }
  QTabWidget* recalViews() const { return recalViews_; }
  QChart* oldNewChart() const;
  QCheckBox* tubesAlways() const { return tubesAlways_; }
  QListWidget* problems() const { return problems_; }
  QLineEdit* headerField(int i) const { return header_[static_cast<size_t>(i)]; }
  QLineEdit* positionsFile() const { return positions_; }
  QLabel* missingPlaces() const { return missingPlaces_; }

 private:
  QWidget* buildControlTab();
  QWidget* buildProfileTab();
  QWidget* buildRecalTab();
  QWidget* buildExportTab();
  QWidget* buildProblemsTab();
  void showSeries();
  // The baseline's range for the series shown; unless the analyst picked one, its first 20
  // values, or all when fewer.
  void pickDefaultBaseline();
  void showProfile();
  // The chart view of the tab shown (the control chart's outside the profile and recal tabs).
  ZoomableChartView* currentView() const;
  QString currentChartName() const;
  DepthProfile currentProfile() const;
  bool openStationShown() const;
  // The history files' sizes and times and the open station's results, to see a change.
  QString liveState() const;
  void tell(const QString& text);
  // Keeps the header fields; calibration files may stay empty when the history names them.
  bool rememberHeader(bool calibrationFilesKnown);
  // The station-positions file named, its bad lines listed; nullopt when it cannot be read.
  std::optional<std::map<std::string, StationPosition>> readPositions();
  // How many stations the .sb file would give -9999 positions or times, before it is written.
  void showMissingPlaces();
  // The calibration record the stations carry, shown in the calibration files field.
  void showCalibrationFiles();
  // Writes an export, refusing one of the cruise's own files.
  bool writeExport(const QString& file, const std::vector<std::string>& lines);

  Session& s_;
  QtPrinter* printer_;
  Cruise cruise_;
  std::optional<Recalibration> recal_;
  QString liveState_;
  QElapsedTimer sinceLook_;
  QTimer lookAgain_;

  QTabWidget* tabs_ = nullptr;
  QComboBox* seriesBox_ = nullptr;
  ZoomableChartView* controlView_ = nullptr;
  QLabel* controlCounts_ = nullptr;
  QSpinBox *baselineFrom_ = nullptr, *baselineTo_ = nullptr;
  QCheckBox* runningBand_ = nullptr;
  bool baselinePicked_ = false;
  QComboBox* stationBox_ = nullptr;
  ZoomableChartView* profileView_ = nullptr;
  QCheckBox* tubesAlways_ = nullptr;
  QLabel* hoverText_ = nullptr;
  QLineEdit *fEdit_ = nullptr, *tauEdit_ = nullptr, *procFrom_ = nullptr, *procTo_ = nullptr;
  QTableWidget* summary_ = nullptr;
  QTableWidget* samples_ = nullptr;
  QTabWidget* recalViews_ = nullptr;
  ZoomableChartView* oldNewView_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  QLabel* recalStatus_ = nullptr;
  std::array<QLineEdit*, std::size(kArchiveAskedKeywords)> header_{};
  QLineEdit* positions_ = nullptr;
  QLabel* exportStatus_ = nullptr;
  QLabel* missingPlaces_ = nullptr;
  QListWidget* problems_ = nullptr;
};

}  // namespace ravo
