# The libraries that work without a window must not pull in a widget
# library, not even through another library: the command line runs where
# there is no display and starts no QApplication.
function(suite_check_widget_free)
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      continue()
    endif()
    suite_links(${target} "^Qt6::(Widgets|Charts|PrintSupport)$" linked)
    if(linked)
      message(FATAL_ERROR "${target} links a widget library (Qt Widgets, Charts or Print Support); "
                          "it must stay without widgets.")
    endif()
  endforeach()
endfunction()
