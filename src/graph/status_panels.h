#pragma once
// The status bar the graph routines write to: numbered text panels (1-based, as the window's
// status bar numbers them). The main window implements it over its own status bar.
#include <string>

namespace graph {

class StatusPanels {
 public:
  virtual ~StatusPanels() = default;
  virtual void setPanelText(int panel, const std::string& text) = 0;
  virtual std::string panelText(int panel) const = 0;
};

}  // namespace graph
