# The fuzz targets, one per reader: name and source file. scripts/fuzz.sh runs one by name, the
# corpus of each lives in tests/fuzz/corpus/<name>/.
set(PENDLOW_FUZZ_TARGETS
  level LevelFuzz.cpp
  savefile SaveFileFuzz.cpp
  prefs PrefsFuzz.cpp
  template TemplateFuzz.cpp
  atlas AtlasFuzz.cpp
  animator AnimatorFuzz.cpp
  wav WavFuzz.cpp
  png PngFuzz.cpp
  inputscript InputScriptFuzz.cpp)

# CTest's fuzz.<name>: each target over its committed corpus, then a few seconds of new inputs
# (skipped, with the reason, when the fuzz build in `bin_dir` is not there).
function(pendlow_add_fuzz_tests bin_dir)
  set(pairs ${PENDLOW_FUZZ_TARGETS})
  while(pairs)
    list(POP_FRONT pairs name source)
    add_test(NAME fuzz.${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh ${bin_dir}/pendlow_fuzz_${name}
              ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} 5)
    set_tests_properties(fuzz.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endwhile()
endfunction()
