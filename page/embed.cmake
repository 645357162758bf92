cmake_minimum_required(VERSION 3.21)

# Turns the page's template, style and script into a C++ source, run with
#   cmake -DTEMPLATE=page.html -DSTYLE=page.css -DSCRIPT=page.js -DOUTPUT=out.cpp
#         [-DCORE=orvella-core.js -DCALLS=calls.js -DCORE_BINARY=orvella-core.wasm -DWORKER=worker.js
#          -DBASE64=base64] -P embed.cmake
# The template holds each of @CSP@, @STYLE@, @SCRIPT@, @CORE@, @WORKER@,
# @CORE_BINARY@, @TITLE@ and @DATA@ once. All but the last two are filled in
# here; the page is cut at those two, which the program fills in. The
# Content-Security-Policy allows the inline style and scripts by their
# SHA-256, so nothing else on the page can run or style it. The core, when
# there is one, is a script that makes modules of its WebAssembly and says
# how to call them (run on the page, for scripts that build), the worker's
# own script (in an element the page does not run) and the WebAssembly in
# base64: the worker is made of the first two (worker-src blob:), and only
# the WebAssembly may be compiled ('wasm-unsafe-eval').

file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
set(core "")
set(worker "")
set(core_binary "")
if(CORE)
  file(READ "${CORE}" core)
  file(READ "${CALLS}" calls)
  file(READ "${WORKER}" worker)
  string(APPEND core "\n${calls}")
  execute_process(COMMAND ${BASE64} -w0 ${CORE_BINARY} OUTPUT_VARIABLE core_binary COMMAND_ERROR_IS_FATAL ANY)
endif()

# Nothing in them may end their element early or open a comment there.
string(TOLOWER "${style}" lower_style)
string(TOLOWER "${script}${core}${worker}" lower_script)
if(lower_style MATCHES "</style" OR lower_script MATCHES "</script|<!--")
  message(FATAL_ERROR "${STYLE}, ${SCRIPT} or the core holds text that would end its element")
endif()

# Base64 of the bytes a hex string spells, as a CSP source names a hash.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    # A short last group is padded with zero bits and answered with '='.
    if(digits EQUAL 2)
      string(APPEND group "0000")
    elseif(digits EQUAL 4)
      string(APPEND group "00")
    endif()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND text "${letter}")
    endforeach()
    if(digits EQUAL 2)
      string(REGEX REPLACE "..$" "==" text "${text}")
    elseif(digits EQUAL 4)
      string(REGEX REPLACE ".$" "=" text "${text}")
    endif()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(csp_hash text out)
  string(SHA256 digest "${text}")
  hex_to_base64("${digest}" encoded)
  set(${out} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

csp_hash("${style}" style_hash)
csp_hash("${script}" script_hash)
if(CORE)
  csp_hash("${core}" core_hash)
  set(csp "default-src 'none'; style-src ${style_hash}; script-src ${script_hash} ${core_hash} 'wasm-unsafe-eval'; worker-src blob:; base-uri 'none'; form-action 'none'")
else()
  set(csp "default-src 'none'; style-src ${style_hash}; script-src ${script_hash}; base-uri 'none'; form-action 'none'")
endif()

foreach(marker CSP STYLE SCRIPT CORE WORKER CORE_BINARY TITLE DATA)
  string(FIND "${page}" "@${marker}@" at)
  string(FIND "${page}" "@${marker}@" last REVERSE)
  if(at LESS 0 OR NOT at EQUAL last)
    message(FATAL_ERROR "${TEMPLATE} must hold @${marker}@ once")
  endif()
endforeach()

# The template's parts around @TITLE@ and @DATA@, in order, each with its
# build-time markers filled in.
string(FIND "${page}" "@TITLE@" title_at)
string(FIND "${page}" "@DATA@" data_at)
if(data_at LESS title_at)
  message(FATAL_ERROR "${TEMPLATE} must hold @TITLE@ before @DATA@")
endif()
string(SUBSTRING "${page}" 0 ${title_at} part0)
math(EXPR from "${title_at} + 7")
math(EXPR length "${data_at} - ${from}")
string(SUBSTRING "${page}" ${from} ${length} part1)
math(EXPR from "${data_at} + 6")
string(SUBSTRING "${page}" ${from} -1 part2)
string(REGEX REPLACE "[\r\n]+$" "" part2 "${part2}")  # the writer ends the last line

set(source "// Made from ${TEMPLATE}, ${STYLE} and ${SCRIPT} by embed.cmake; do not edit.\n")
string(APPEND source "#include \"page/assets.h\"\n\nnamespace orvella::page {\n\nnamespace {\n\n")
set(views "")
foreach(i 0 1 2)
  set(text "${part${i}}")
  string(REPLACE "@CSP@" "${csp}" text "${text}")
  string(REPLACE "@STYLE@" "${style}" text "${text}")
  string(REPLACE "@SCRIPT@" "${script}" text "${text}")
  string(REPLACE "@CORE@" "${core}" text "${text}")
  string(REPLACE "@WORKER@" "${worker}" text "${text}")
  string(REPLACE "@CORE_BINARY@" "${core_binary}" text "${text}")
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" hex "${hex}")
  string(APPEND source "const unsigned char kPart${i}[] = {\n${hex}0};\n\n")
  string(APPEND views "    std::string_view(reinterpret_cast<const char*>(kPart${i}), ${bytes}),\n")
endforeach()
string(APPEND source "}  // namespace\n\nconst std::array<std::string_view, 3> kPageParts = {\n${views}};\n\n}  // namespace orvella::page\n")

# Rewritten only when it changes, so that an unchanged page compiles nothing.
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
