# libFuzzer targets, one per reader of outside text. Built only with clang and
# -DZELTRIX_FUZZ=ON; `make fuzz` builds them in build-fuzz and runs each for a bounded time.
# The readers' own libraries are rebuilt with coverage instrumentation so the fuzzer can
# steer into them.
set(ZELTRIX_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
foreach(lib zeltrix_engine zeltrix_replay zeltrix_net zeltrix_app_core)
  if(TARGET ${lib})
    target_compile_options(${lib} PRIVATE ${ZELTRIX_FUZZ_FLAGS})
  endif()
endforeach()

# zeltrix_fuzzer(<name> <source> <library>)
function(zeltrix_fuzzer name source library)
  add_executable(${name} "${CMAKE_CURRENT_LIST_DIR}/${source}")
  target_link_libraries(${name} PRIVATE ${library})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                                         -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fuzz")
  zeltrix_warnings(${name})
endfunction()

zeltrix_fuzzer(fuzz_user_default UserDefaultFuzzer.cpp zeltrix_engine)
zeltrix_fuzzer(fuzz_bitmap_font BitmapFontParserFuzzer.cpp zeltrix_engine)
zeltrix_fuzzer(fuzz_command_line CommandLineFuzzer.cpp zeltrix_app_core)
zeltrix_fuzzer(fuzz_simulate_options SimulateOptionsFuzzer.cpp zeltrix_app_core)
zeltrix_fuzzer(fuzz_match_record MatchRecordFuzzer.cpp zeltrix_replay)
zeltrix_fuzzer(fuzz_net_packet NetPacketFuzzer.cpp zeltrix_net)
add_custom_target(zeltrix_fuzzers DEPENDS fuzz_user_default fuzz_bitmap_font fuzz_command_line
                                          fuzz_simulate_options fuzz_match_record fuzz_net_packet)
