# The mail list files and mail texts other stations write.
tw_fuzz_target(mail_list_fuzz 2048
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/fuzz/mail_list_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/features/mail_format.cpp)
