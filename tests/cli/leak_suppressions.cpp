// The LeakSanitizer suppressions the diagram tests need in a sanitizer build, built into the
// test program (the same entries stand in tools/lsan.supp): Graphviz's pango plugin has
// fontconfig list the installed fonts to measure the labels, and fontconfig does not give those
// lists back before the process ends; Graphviz's dot layout does not free the virtual edges it
// makes to break a cycle; the parser of its HTML-like labels (a red rule's label is one) does not
// free all the pieces it makes. Those frames show only when the sanitizer unwinds allocations
// slowly (Graphviz has no frame pointers), so these tests ask for that. Without the sanitizer
// nothing calls these functions.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __asan_default_options();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:new_virtual_edge\nleak:htmlparse\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
