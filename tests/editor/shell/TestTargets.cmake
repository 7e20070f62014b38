# The template copy on a disk that takes no more (ProjectLoad_test.cpp).
tw_add_writes_stop_test(${name} 64 ProjectLoadWritesStop.*)
