# Configures planted trees with the layer check (cmake -P; see CMakeLists.txt here). Each case
# plants files into a tree whose folders are otherwise clean, and says what configure must print,
# or "" when it must pass.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS}) # the layers, as the project has them
set(below ${ZETTORA_BELOW_LINE})
set(above ${ZETTORA_ABOVE_LINE})

set(failures "")
set(HEADLESS "") # the programs without a window a case plants

# plant(case expect exceptions path content [path content]...)
function(plant name expect exceptions)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(d ${below} ${above})
    file(MAKE_DIRECTORY ${root}/src/${d})
    # Every library of the tree, clean: Qt Gui below the line, Qt Widgets above it.
    if(d IN_LIST below)
      file(WRITE ${root}/src/${d}/CMakeLists.txt
        "add_library(zettora_${d} INTERFACE)\ntarget_link_libraries(zettora_${d} INTERFACE Qt6::Gui)\n")
      file(WRITE ${root}/src/${d}/clean.cpp "#include \"platform/codec.h\"\n#include <QPainter>\n")
      file(MAKE_DIRECTORY ${root}/tests/${d})
      file(WRITE ${root}/tests/${d}/CMakeLists.txt "")
    else()
      file(WRITE ${root}/src/${d}/CMakeLists.txt
        "add_library(zettora_${d} INTERFACE)\ntarget_link_libraries(zettora_${d} INTERFACE Qt6::Widgets)\n")
      file(WRITE ${root}/src/${d}/window.cpp "#include <QWidget>\n#include \"ui/FrmBase1U.h\"\n")
    endif()
  endforeach()
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE ${root}/${path} "${content}")
  endwhile()
  set(EXCEPTIONS "${exceptions}")
  configure_file(${PROJECT_TEMPLATE} ${root}/CMakeLists.txt @ONLY)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expect STREQUAL "")
    if(NOT rc EQUAL 0)
      string(APPEND failures "${name}: configure failed on a clean tree:\n${out}${err}\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failures "${name}: configure passed; expected it to fail with \"${expect}\"\n")
  else()
    string(FIND "${said}" "${expect}" at)
    if(at EQUAL -1)
      string(APPEND failures "${name}: configure failed without \"${expect}\":\n${out}${err}\n")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

plant(clean "" "")
plant(widget_header "src/platform/planted.cpp:3: includes <QWidget>, a Qt Widgets header" ""
  src/platform/planted.cpp "// A file that shows a window.\n#include <QString>\n#include <QWidget>\n")
plant(widgets_module_path "src/csv/planted.h:1: includes <QtWidgets/QMessageBox>, a Qt Widgets header" ""
  src/csv/planted.h "#include <QtWidgets/QMessageBox>\n")
plant(lowercase_widget_header "src/gdi/planted.cpp:1: includes <qfiledialog.h>, a Qt Widgets header" ""
  src/gdi/planted.cpp "#include <qfiledialog.h>\n")
plant(above_line_header "src/preview/planted.cpp:2: includes <previewform/PLPREVFRM.h>, a header of previewform/" ""
  src/preview/planted.cpp "#include \"preview/plPrev.h\"\n  #  include \"previewform/PLPREVFRM.h\"\n")
plant(widget_link "zettora_spooler (src/spooler): zettora_spooler -> Qt6::Widgets" ""
  src/spooler/CMakeLists.txt "add_library(zettora_spooler STATIC)\ntarget_link_libraries(zettora_spooler PUBLIC Qt6::Gui Qt6::Widgets)\n")
plant(link_above_line "zettora_preview (src/preview): zettora_preview -> zettora_printer -> zettora_previewform" ""
  src/preview/CMakeLists.txt "add_library(zettora_preview INTERFACE)\ntarget_link_libraries(zettora_preview INTERFACE zettora_printer)\n"
  src/printer/CMakeLists.txt "add_library(zettora_printer INTERFACE)\ntarget_link_libraries(zettora_printer INTERFACE zettora_previewform)\n")
plant(test_links_widgets "test_label (tests/label): test_label -> zettora_ui" ""
  tests/label/CMakeLists.txt "add_library(test_label INTERFACE)\ntarget_link_libraries(test_label INTERFACE zettora_label zettora_ui)\n")
plant(kept_exception "" "label/planted.cpp"
  src/label/planted.cpp "#include \"designer/FrmCsvLabelSetU.h\"\n")
plant(stale_exception "src/label/planted.cpp: listed in ZETTORA_LAYER_EXCEPTIONS" "label/planted.cpp"
  src/label/planted.cpp "#include \"label/LabelText.h\"\n")

# A program without a window, built in a folder above the line, links nothing above it.
set(HEADLESS zettora-print)
plant(headless_clean "" ""
  src/app/CMakeLists.txt "add_library(zettora_app INTERFACE)\nadd_library(zettora-print INTERFACE)\ntarget_link_libraries(zettora-print INTERFACE zettora_label)\n")
plant(headless_links_a_window "zettora-print (a program without a window): zettora-print -> zettora_designer" ""
  src/app/CMakeLists.txt "add_library(zettora_app INTERFACE)\nadd_library(zettora-print INTERFACE)\ntarget_link_libraries(zettora-print INTERFACE zettora_label zettora_designer)\n")
plant(headless_missing "zettora-print: named in ZETTORA_HEADLESS_TARGETS but not defined" "")
set(HEADLESS "")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "layer check: every planted tree configured as expected")
