# PNG decoding and encoding for the platform's in-memory images (libpng from Debian).
find_package(PNG REQUIRED)
target_link_libraries(qvplatform PUBLIC PNG::PNG)
