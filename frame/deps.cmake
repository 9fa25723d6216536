# The about window's pictures: decoded by libjpeg, embedded as Qt resources.
target_link_libraries(frame_core PUBLIC PkgConfig::JPEG)
set_target_properties(frame_ui PROPERTIES AUTORCC ON)
