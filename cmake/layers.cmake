# The widget line. The folders of src/ are the layers, one library a folder. Those below the line
# need no window (Qt Core/Gui/PrintSupport, CUPS, HarfBuzz): they never include a Qt Widgets
# header or a header of a folder above the line, and neither they nor their tests link Qt Widgets
# or a library above the line. What they show in a window they reach through a seam whose window
# lives above the line. The configure step fails, naming the file and line or the target, when
# one of them does.
#
# Included by the top CMakeLists.txt: the include check runs at once, the link check once every
# target is defined (deferred to the end of the top folder). The same functions check a planted
# tree in tests/layers.
set(ZETTORA_BELOW_LINE platform gdi spooler settings postal csv printer preview label)
set(ZETTORA_ABOVE_LINE ui controls previewform designer app)

# Files below the line that still reach above it, each with the reason. A file listed here that
# no longer reaches above the line fails the configure step too, so that the entry goes with the
# reason.
if(NOT DEFINED ZETTORA_LAYER_EXCEPTIONS)
  set(ZETTORA_LAYER_EXCEPTIONS
    # The print command builds the designer window to take its settings and pages; it is
    # compiled into zettora_designer (src/designer/CMakeLists.txt) until it works on the label
    # job alone.
    label/PrintCommand.cpp
  )
endif()

# Every header of the installed QtWidgets module, by file name (<QWidget>, <QDialog>, <qwidget.h>
# ...), read from the module's include folder.
function(zettora_widget_headers out)
  find_path(_widgets_dir QWidget PATHS ${Qt6Widgets_INCLUDE_DIRS} NO_DEFAULT_PATH)
  if(NOT _widgets_dir)
    foreach(d ${Qt6Widgets_INCLUDE_DIRS})
      if(d MATCHES "/QtWidgets$" AND EXISTS ${d})
        set(_widgets_dir ${d})
      endif()
    endforeach()
  endif()
  if(NOT _widgets_dir OR NOT EXISTS ${_widgets_dir}/QWidget)
    message(FATAL_ERROR "layers: the QtWidgets include folder was not found (${Qt6Widgets_INCLUDE_DIRS})")
  endif()
  file(GLOB names RELATIVE ${_widgets_dir} ${_widgets_dir}/*)
  # A few lower-case headers there only forward to Qt Gui's (qaction.h, qshortcut.h...): they
  # are Qt Gui's headers, not the widgets'.
  get_filename_component(modules ${_widgets_dir} DIRECTORY)
  set(result "")
  foreach(name ${names})
    if(NOT EXISTS ${modules}/QtGui/${name} AND NOT EXISTS ${modules}/QtCore/${name})
      list(APPEND result ${name})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
  unset(_widgets_dir CACHE)
endfunction()

# Fails when a .cpp or .h in a folder of `src_root` below the line includes a Qt Widgets header
# (by its name or as QtWidgets/...) or a header of a folder above the line.
function(zettora_check_layer_includes src_root)
  zettora_widget_headers(widget_headers)
  set(found "")
  set(excepted "")
  foreach(layer ${ZETTORA_BELOW_LINE})
    file(GLOB_RECURSE files ${src_root}/${layer}/*.cpp ${src_root}/${layer}/*.h)
    foreach(f ${files})
      file(RELATIVE_PATH rel ${src_root} ${f})
      file(STRINGS ${f} lines)
      set(n 0)
      set(reaches FALSE)
      foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
          continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        set(why "")
        if(header MATCHES "^QtWidgets/")
          set(why "a Qt Widgets header")
        elseif(header IN_LIST widget_headers)
          set(why "a Qt Widgets header")
        else()
          foreach(above ${ZETTORA_ABOVE_LINE})
            if(header MATCHES "^${above}/")
              set(why "a header of ${above}/, above the widget line")
            endif()
          endforeach()
        endif()
        if(why)
          set(reaches TRUE)
          if(NOT rel IN_LIST ZETTORA_LAYER_EXCEPTIONS)
            string(APPEND found "  src/${rel}:${n}: includes <${header}>, ${why}\n")
          endif()
        endif()
      endforeach()
      if(reaches)
        list(APPEND excepted ${rel})
      endif()
    endforeach()
  endforeach()
  foreach(rel ${ZETTORA_LAYER_EXCEPTIONS})
    if(NOT rel IN_LIST excepted)
      string(APPEND found
        "  src/${rel}: listed in ZETTORA_LAYER_EXCEPTIONS (cmake/layers.cmake) but reaches no "
        "header above the line: remove the entry\n")
    endif()
  endforeach()
  if(found)
    string(REPLACE ";" " " below "${ZETTORA_BELOW_LINE}")
    string(REPLACE ";" " " above "${ZETTORA_ABOVE_LINE}")
    message(FATAL_ERROR "A folder below the widget line reaches above it:\n${found}"
      "Below the line (${below}) a window is reached through a seam whose window lives above "
      "it (${above}).")
  endif()
endfunction()

# The targets defined in `dir` and the folders below it.
function(zettora_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zettora_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The libraries `target` links, directly and through the project's own libraries, each as the
# path it is reached by ("zettora_preview -> zettora_printer -> Qt6::Gui"). The walk ends at
# imported libraries (Qt's modules, CUPS): what they link is theirs, not the project's choice.
function(zettora_link_closure target out)
  set(seen ${target})
  set(queue ${target})
  set(paths ${target})
  set(result "")
  while(queue)
    list(POP_FRONT queue t)
    list(POP_FRONT paths here)
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
      # $<LINK_ONLY:x> names a library all the same.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      set(path "${here} -> ${lib}")
      list(APPEND result "${path}")
      if(TARGET ${lib})
        get_target_property(imported ${lib} IMPORTED)
        if(NOT imported)
          list(APPEND queue ${lib})
          list(APPEND paths "${path}")
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Fails when a target defined in a folder below the line (under `src_dir`, and under `tests_dir`
# when given: the tests of those folders) links Qt Widgets or a library of a folder above it.
function(zettora_check_layer_links src_dir tests_dir)
  set(forbidden Qt6::Widgets Qt::Widgets)
  foreach(above ${ZETTORA_ABOVE_LINE})
    zettora_targets_in(${src_dir}/${above} above_targets)
    foreach(t ${above_targets})
      get_target_property(type ${t} TYPE)
      if(type MATCHES "LIBRARY$")
        list(APPEND forbidden ${t})
      endif()
    endforeach()
  endforeach()
  set(found "")
  foreach(layer ${ZETTORA_BELOW_LINE})
    set(dirs ${src_dir}/${layer})
    if(tests_dir)
      list(APPEND dirs ${tests_dir}/${layer})
    endif()
    foreach(dir ${dirs})
      if(NOT IS_DIRECTORY ${dir})
        continue()
      endif()
      zettora_targets_in(${dir} targets)
      foreach(t ${targets})
        zettora_link_closure(${t} paths)
        foreach(p IN LISTS paths)
          string(REGEX REPLACE ".* -> " "" lib "${p}")
          if(lib IN_LIST forbidden)
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
            string(APPEND found "  ${t} (${rel}): ${p}\n")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "A target below the widget line links Qt Widgets or a library above "
      "the line:\n${found}")
  endif()
endfunction()

# Both checks on a project whose folders are `src_dir` (and `tests_dir`, empty when the tests
# are not built): the includes at once, the links at the end of the top folder, when every
# target is defined.
macro(zettora_check_layers src_dir tests_dir)
  zettora_check_layer_includes(${src_dir})
  set(ZETTORA_LAYER_SRC_DIR ${src_dir})
  set(ZETTORA_LAYER_TESTS_DIR "${tests_dir}")
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zettora_check_layer_links_deferred)
endmacro()

# Deferred calls see the variables of the top folder as they are when the call runs.
function(zettora_check_layer_links_deferred)
  zettora_check_layer_links("${ZETTORA_LAYER_SRC_DIR}" "${ZETTORA_LAYER_TESTS_DIR}")
endfunction()
