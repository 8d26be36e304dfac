#include "pages/analysis_conditions.h"

namespace pages {

typAnalysisCond g解析前回条件;

}  // namespace pages
