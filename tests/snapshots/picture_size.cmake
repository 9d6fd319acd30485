# cmake -DTOOL=<snapshots> -DFOLDER=<folder> -DPROGRAM=<name> -DSIZE=<w>x<h> -P picture_size.cmake
# Runs the tool for one program into an emptied folder; the picture must be
# a PNG of that size.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${TOOL} ${FOLDER} ${PROGRAM} RESULT_VARIABLE status TIMEOUT 90)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "snapshots ${PROGRAM}: ${status}")
endif()

set(png ${FOLDER}/${PROGRAM}.png)
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no ${png}")
endif()
# The signature, then the IHDR chunk: its length (13), its name, then width
# and height, big-endian.
file(READ ${png} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 32 start)
if(NOT start STREQUAL "89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "${png} is not a PNG: ${head}")
endif()
string(SUBSTRING "${head}" 32 8 w)
string(SUBSTRING "${head}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT "${w}x${h}" STREQUAL SIZE)
  message(FATAL_ERROR "${png} is ${w}x${h}, not ${SIZE}")
endif()
