# Workbooks: libxlsxwriter writes .xlsx files, liborcus reads .xlsx and .ods.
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
# Workbook packages are checked with libzip before liborcus reads them.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(kit_core PUBLIC PkgConfig::LIBZIP)
