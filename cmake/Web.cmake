# The browser build: the game as a page (index.html), its script, the wasm and the packed
# game data, all in the build folder. tools/web/build.sh configures it with emcmake.

# The packed data holds the assets where an installed game keeps them, beside the page's
# root (the resource store finds them there as for an install under /).

set_target_properties(inkblade PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(web_dir ${CMAKE_SOURCE_DIR}/web)
target_link_options(inkblade PRIVATE
    --shell-file ${web_dir}/shell.html
    # (SHELL: keeps CMake from folding the repeated --pre-js into one)
    "SHELL:--pre-js ${web_dir}/storage.js"
    "SHELL:--pre-js ${web_dir}/flags.js"
    "SHELL:--pre-js ${web_dir}/page.js"
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/share/inkblade/assets
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sEXIT_RUNTIME=0
    # (from a file: a $ on the command line would meet the shell)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']")
set_property(TARGET inkblade APPEND PROPERTY LINK_DEPENDS
    ${web_dir}/shell.html ${web_dir}/storage.js ${web_dir}/flags.js ${web_dir}/page.js)
