# The mail of network mode: the list records, the mail screen and the
# screen that writes a mail.
target_sources(tw_features PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mail_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_compose.cpp)
