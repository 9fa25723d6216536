# The about window's pictures: decoded by libjpeg, embedded as Qt resources.
target_link_libraries(frame_core PUBLIC PkgConfig::JPEG)
set_target_properties(frame_ui PROPERTIES AUTORCC ON)
# The readable shell sources, for the program's own texts that a shell lacks
# (frame/shellsource.h).
file(GLOB SHELL_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/shells/*/*.txt)
qt_add_resources(frame_core shell_sources PREFIX / BASE ${PROJECT_SOURCE_DIR} FILES ${SHELL_SOURCES})
# The keyboard return asks the X server which window has the input focus
# (frame/ui/keyboardreturn.h).
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(frame_ui PRIVATE PkgConfig::XCB)
