list(APPEND TELLIVAN_SOURCES
  screens/reports/report_texts.h screens/reports/report_texts.cpp
  screens/reports/report_screen_state.h screens/reports/report_screen_state.cpp
  screens/reports/dashboard_screen_state.h screens/reports/dashboard_screen_state.cpp
  screens/reports/profit_chart_model.h screens/reports/profit_chart_model.cpp
  screens/reports/low_stock_model.h screens/reports/low_stock_model.cpp
  screens/reports/best_sellers_model.h screens/reports/best_sellers_model.cpp
  screens/reports/profits_screen_state.h screens/reports/profits_screen_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  screens/reports/DashboardScreen.qml
  screens/reports/ProfitsScreen.qml
  screens/reports/ProfitChart.qml)
