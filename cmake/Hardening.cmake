# Compiler and linker hardening, and object files free of the folders they were built in
# (so two builds in different places make the same bytes). The sanitizer and fuzzer builds
# bring their own instrumentation and stay as they are, and so does the browser build.

function(zeltrix_harden)
  if(ZELTRIX_SANITIZE OR ZELTRIX_FUZZ OR EMSCRIPTEN)
    return()
  endif()
  add_compile_options(-fstack-protector-strong)
  # Fortified functions need the optimiser; a Debug build would only warn.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=." "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endfunction()
