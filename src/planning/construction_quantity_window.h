#pragma once
// The construction-quantity window: the user enters the pavement layers (name, thickness in
// metres, KP stretch) in a grid and obtains the total cut and the fill of every layer between the
// surface before repair and the ideal shape handed over in the tool profile list.
#include "planning/construction_quantity.h"

#include <QDialog>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace core {
struct typProfile;
}

namespace planning {

class frm施工数量算出 : public QDialog {
 public:
  explicit frm施工数量算出(QWidget* parent = nullptr);
  ~frm施工数量算出() override;

  static constexpr int kColumns = 6;
  static constexpr int kRows = 10;

  QGroupBox* Frame1 = nullptr;
  QTableWidget* ss = nullptr;
  QLabel* lbl_初期値 = nullptr;
  QPushButton* cmdGo = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdGo_Click();
  void cmdCancel_Click();
  void lbl_初期値_Click();

  // The layers and results of the last execution.
  int layerCount() const { return m_; }
  const std::vector<typQuantityLayer>& layers() const { return layers_; }
  const std::vector<typQuantityCalc>& results() const { return results_; }

 private:
  bool chkParam_施工数量算出();
  void getParam_施工数量算出();
  void set施工数量算出結果();
  void setGridHeader_施工数量算出();
  // Removes the result columns' span and texts.
  void clearResults();

  int m_ = 0;
  std::vector<typQuantityLayer> layers_;
  std::vector<typQuantityCalc> results_;
};

// Fills the tool profile list with the two series the window compares: entry 1 the surface before
// repair (the profile's elevations, step in km, start KP with unset as 0, KP direction 0 when the
// KP grows along the profile), entry 2 the ideal shape under the given name with the same position.
// Throws std::invalid_argument when the ideal shape holds fewer than n values.
void setConstructionQuantityInputs(const core::typProfile& profile, const std::string& displayName,
                                   const std::string& idealName, const std::vector<double>& idealShape);

// Shows the window modally over the owner; the tool profile list must hold its two entries.
void showConstructionQuantityWindow(QWidget* owner);

}  // namespace planning
