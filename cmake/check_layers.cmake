# Fails when a native source reaches past its layer. Layers run one way:
#   base/  includes neither shell/ nor src/;
#   shell/ includes base/, never src/;
#   src/   includes base/ and its own helpers, never GTK or WebKit; only src/lib (the
#          application wiring) includes shell/.
# Usage: cmake -DROOT=<source tree> [-DSTAMP=<file to touch>] -P check_layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: ROOT is not set")
endif()

set(toolkit_headers "<(gtk|gdk|webkit2|webkit|JavaScriptCore|jsc|libsoup|libayatana-appindicator)/")
set(violations "")

function(check_folder folder pattern what)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    if(ARGN AND source MATCHES "${ARGN}")
      continue()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH relative "${ROOT}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND violations "${relative}: ${line} (${what})")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_folder(base "\"(shell|src)/" "base/ depends on nothing of the shell or the application")
check_folder(base "${toolkit_headers}" "base/ never reaches GTK or WebKit")
check_folder(shell "\"src/" "the shell knows nothing of the application")
check_folder(src "${toolkit_headers}" "src/ never reaches GTK or WebKit")
check_folder(src "\"shell/" "only src/lib reaches the shell" "/src/lib/")

if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "Includes past their layer:\n  ${listed}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
