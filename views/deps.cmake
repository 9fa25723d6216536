# A printout goes to the print server as a job (CUPS).
find_package(Cups REQUIRED)
target_link_libraries(views_ui PUBLIC Cups::Cups)
