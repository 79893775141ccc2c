list(APPEND TELLIVAN_SOURCES
  screens/contact/support_contact.h screens/contact/support_contact.cpp
  screens/contact/contact_links.h screens/contact/contact_links.cpp
  screens/contact/contact_screen_state.h screens/contact/contact_screen_state.cpp)
list(APPEND TELLIVAN_QML_FILES
  screens/contact/ContactScreen.qml)

# Who the contact page reaches; the defaults reach nobody (see the README).
set(TELLIVAN_SUPPORT_EMAIL "support@example.invalid" CACHE STRING "Support e-mail address of the contact page")
set(TELLIVAN_SUPPORT_PHONE_1 "+0000000001" CACHE STRING "First support phone number, international form")
set(TELLIVAN_SUPPORT_PHONE_2 "+0000000002" CACHE STRING "Second support phone number, international form")
set(TELLIVAN_CHAT_HOST "chat.example.invalid" CACHE STRING "Click-to-chat web host of the messaging service")
set_source_files_properties(screens/contact/support_contact.cpp PROPERTIES COMPILE_DEFINITIONS
  "TELLIVAN_SUPPORT_EMAIL=\"${TELLIVAN_SUPPORT_EMAIL}\";TELLIVAN_SUPPORT_PHONE_1=\"${TELLIVAN_SUPPORT_PHONE_1}\";TELLIVAN_SUPPORT_PHONE_2=\"${TELLIVAN_SUPPORT_PHONE_2}\";TELLIVAN_CHAT_HOST=\"${TELLIVAN_CHAT_HOST}\"")
