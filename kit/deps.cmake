# Workbooks: libxlsxwriter writes .xlsx files, liborcus reads .ods (the program
# reads .xlsx itself, kit/xlsxsheets.h).
# Debian's liborcus pkg-config file names an include folder that the package
# does not install; keep only the folders that exist.
get_target_property(_orcus_inc PkgConfig::ORCUS INTERFACE_INCLUDE_DIRECTORIES)
set(_orcus_kept "")
foreach(_d IN LISTS _orcus_inc)
  if(EXISTS "${_d}")
    list(APPEND _orcus_kept "${_d}")
  endif()
endforeach()
set_target_properties(PkgConfig::ORCUS PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_orcus_kept}")
target_link_libraries(kit_core PUBLIC PkgConfig::XLSXWRITER PkgConfig::ORCUS)
# Workbook packages are checked, and .xlsx parts read, with libzip.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(kit_core PUBLIC PkgConfig::LIBZIP)
# A printout goes to the print server as a job (CUPS).
find_package(Cups REQUIRED)
target_link_libraries(kit_ui PUBLIC Cups::Cups)
