# Fails when a file of the logic layers includes a Qt header.
file(GLOB logic ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/evaluation/*.h ${ROOT}/evaluation/*.cpp)
list(FILTER logic EXCLUDE REGEX "/(auswertung|kal|abbild)[^/]*\\.(h|cpp)$")
foreach(f ${logic})
  file(STRINGS ${f} hits REGEX "#include[ \t]*<Q")
  if(hits)
    message(FATAL_ERROR "${f} includes Qt: ${hits}")
  endif()
endforeach()
