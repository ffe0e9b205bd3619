# cmake -DSOURCE_DIR=... -DOUTPUT=... -P stamp.cmake: writes OUTPUT, a header defining
# RAVO_ON_DEMAND_STAMP, the hash of every header under SOURCE_DIR/src (their paths and contents).
# The program and the on-demand library hand each other the structures these headers define, so a
# library whose stamp differs is not loaded. OUTPUT is rewritten only when the stamp changes.
file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h")
list(SORT headers)
set(all "")
foreach(header IN LISTS headers)
  file(SHA256 "${SOURCE_DIR}/${header}" hash)
  string(APPEND all "${header} ${hash}\n")
endforeach()
string(SHA256 stamp "${all}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#define RAVO_ON_DEMAND_STAMP \"${stamp}\"\n")
