# The program's layers: one library per folder, built on the folders named
# below it and on nothing else. A folder sees only its own headers and those
# of the folders it is built on, each through an include root of its own in
# the build folder (a link to the folder). Two checks in every build hold a
# folder to that, and each failure names the folder it may not use:
# - before the folder compiles, its includes (cmake/check_layers.sh includes):
#   each names a folder from the top, never by ./ or ../;
# - after, its library links alone, every object of it, with only the
#   libraries below it (lumora_<folder>_alone), so a symbol from any other
#   folder is an undefined reference, which the linker's launcher turns into
#   "calendar/ may not use planner/ (sentencePagesPerDay(double))".

set(LUMORA_CHECK_LAYERS ${CMAKE_CURRENT_LIST_DIR}/check_layers.sh)
set(LUMORA_LAYER_FOLDERS "")

function(lumora_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BUILT_ON;LIBS")
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM sources ${dir}/main.cpp) # the program's, not the folder's
  add_library(lumora_${folder} STATIC ${sources})
  # Where the link check finds it (a launcher's arguments are not expanded).
  set_target_properties(lumora_${folder} PROPERTIES
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  target_include_directories(lumora_${folder} PUBLIC ${root})
  set(seen ${folder})
  foreach(below ${layer_BUILT_ON})
    target_link_libraries(lumora_${folder} PUBLIC lumora_${below})
    list(APPEND seen ${LUMORA_SEES_${below}})
  endforeach()
  target_link_libraries(lumora_${folder} PUBLIC ${layer_LIBS})
  list(REMOVE_DUPLICATES seen)
  string(REPLACE ";" "," seen "${seen}")
  set(LUMORA_SEES_${folder} ${seen} PARENT_SCOPE)
  set(LUMORA_LAYER_FOLDERS ${LUMORA_LAYER_FOLDERS} ${folder} PARENT_SCOPE)

  add_custom_command(OUTPUT ${root}/includes.checked
    COMMAND ${LUMORA_CHECK_LAYERS} includes ${CMAKE_SOURCE_DIR} ${folder} ${seen}
    COMMAND ${CMAKE_COMMAND} -E touch ${root}/includes.checked
    DEPENDS ${files} ${LUMORA_CHECK_LAYERS}
    COMMENT "Checking the includes of ${folder}/" VERBATIM)
  add_custom_target(lumora_${folder}_includes DEPENDS ${root}/includes.checked)
  add_dependencies(lumora_${folder} lumora_${folder}_includes)
endfunction()

# After the last lumora_layer: the link of each folder alone. Each waits for
# every folder's library, so that a failure can say which folder a symbol
# came from.
function(lumora_check_layers)
  set(main ${CMAKE_BINARY_DIR}/layers/alone.cpp)
  file(GENERATE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  set(archives "")
  set(libraries "")
  foreach(folder ${LUMORA_LAYER_FOLDERS})
    set(archive ${CMAKE_STATIC_LIBRARY_PREFIX}lumora_${folder}${CMAKE_STATIC_LIBRARY_SUFFIX})
    list(APPEND archives "${folder}=${CMAKE_BINARY_DIR}/layers/${archive}")
    list(APPEND libraries lumora_${folder})
  endforeach()
  foreach(folder ${LUMORA_LAYER_FOLDERS})
    set(alone lumora_${folder}_alone)
    add_executable(${alone} ${main})
    target_link_libraries(${alone} PRIVATE
      -Wl,--whole-archive lumora_${folder} -Wl,--no-whole-archive)
    set(launcher ${LUMORA_CHECK_LAYERS} link ${CMAKE_SOURCE_DIR} ${folder} ${LUMORA_SEES_${folder}}
        ${archives} --)
    set_target_properties(${alone} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers
      CXX_LINKER_LAUNCHER "${launcher}")
    add_dependencies(${alone} ${libraries})
  endforeach()
endfunction()
