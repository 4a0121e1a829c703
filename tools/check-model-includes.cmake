# cmake -DMODEL_DIR=<blocktool/model> -P check-model-includes.cmake
# Fails when a file of the block model includes a project header other than
# the model's own, the seam's (host/) or the message catalogue: the model is
# built and fuzzed without the plug-in's host side and the dialog framework.
file(GLOB model_files ${MODEL_DIR}/*.h ${MODEL_DIR}/*.cpp)
if(NOT model_files)
  message(FATAL_ERROR "no model files in ${MODEL_DIR}")
endif()
set(leaks "")
foreach(model_file ${model_files})
  file(STRINGS ${model_file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^(blocktool/model/|host/)" AND NOT header STREQUAL "blocktool/Messages.h")
      get_filename_component(name ${model_file} NAME)
      list(APPEND leaks "${name}: ${header}")
    endif()
  endforeach()
endforeach()
if(leaks)
  list(JOIN leaks "\n  " listed)
  message(FATAL_ERROR "the block model includes what it must not:\n  ${listed}")
endif()
message(STATUS "the block model includes only itself, the seam and the message catalogue")
