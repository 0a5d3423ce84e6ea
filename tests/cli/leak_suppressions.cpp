// The LeakSanitizer suppressions the diagram tests need in a sanitizer build, built into the
// test program: Graphviz's pango plugin has fontconfig list the installed fonts to measure the
// labels, and fontconfig does not give those lists back before the process ends (the same entry
// stands in tools/lsan.supp). Without the sanitizer nothing calls this function.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
