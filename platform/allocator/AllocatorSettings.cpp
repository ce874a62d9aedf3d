// Settings of the allocator the programs are linked with (jemalloc reads this text when it
// starts). A model is many small objects made in one go: they come from memory backed by
// transparent huge pages, which takes a few page faults where 4 KiB pages take thousands.
extern "C" {
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
