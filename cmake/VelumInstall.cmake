# What `cmake --install` puts down, relative to the prefix:
#   lib/velum/             the control module and the platform libraries it and its hosts use
#   bin/                   velum-regsvr, velum-testhost
#   lib/velum/demos/<dir>/ each demonstration program with the files it expects beside it
# Installed programs find the libraries through their own place, so the tree
# can be moved as a whole. Register the installed module with
#   <prefix>/bin/velum-regsvr <prefix>/lib/velum/libVelum.so
set(VELUM_INSTALL_LIB lib/velum)

set(velum_shared_libs velum_platform velum_platform_ui velum_platform_forms velum_platform_gdi)
foreach(lib ${velum_shared_libs})
  if(TARGET ${lib})
    set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${lib} LIBRARY DESTINATION ${VELUM_INSTALL_LIB})
  endif()
endforeach()
set_target_properties(Velum PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS Velum LIBRARY DESTINATION ${VELUM_INSTALL_LIB})

foreach(tool velum-regsvr velum-testhost)
  if(TARGET ${tool})
    set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VELUM_INSTALL_LIB}")
    install(TARGETS ${tool} RUNTIME DESTINATION bin)
  endif()
endforeach()

if(TARGET velum_demo_assets)
  foreach(entry plovik:Plovik:Vivuzaz.bmp gravon:Gravon:Vivuzaz.bmp stemra:Stemra:Vivuzaz.bmp view:view:Vivuzaz.bmp
      layer:layer:test.vlx)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 dir)
    list(GET parts 1 program)
    list(GET parts 2 asset)
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../..")
    install(TARGETS ${program} RUNTIME DESTINATION ${VELUM_INSTALL_LIB}/demos/${dir})
    install(FILES ${CMAKE_BINARY_DIR}/demos/assets/${asset} DESTINATION ${VELUM_INSTALL_LIB}/demos/${dir})
  endforeach()
endif()

# Everything the install puts down, and nothing else (no tests, no benchmarks):
# scripts/run.sh builds it, so the tree can be installed or any program run
# straight after.
add_custom_target(velum_programs)
foreach(target Velum ${velum_shared_libs} velum-regsvr velum-testhost Plovik Gravon Stemra view layer)
  if(TARGET ${target})
    add_dependencies(velum_programs ${target})
  endif()
endforeach()
