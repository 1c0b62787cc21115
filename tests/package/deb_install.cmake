# The Debian package as a user gets it: dpkg-deb unpacks it into a scratch root, and the installed
# plug-in and tools run from there with nothing of the build tree. Run with -DBUILD=build tree
# -DDIR=scratch directory -DRENDER=, -DSNAPSHOT= the build tree's renderer and snapshot tool (the
# references), and either -DDEB=the package or -DCPACK=cpack to build it from the build tree first.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/root)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${rc}\n${out}\n${err}")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
endfunction()

function(expect_same a b what)
  file(SHA256 ${a} ha)
  file(SHA256 ${b} hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${what}: ${a} and ${b} differ")
  endif()
endfunction()

if(DEB)
  set(debs ${DEB})
else()
  run(${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${DIR}/cpack)
  file(GLOB debs ${DIR}/cpack/*.deb)
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "wanted one .deb in ${DIR}/cpack, found: ${debs}")
  endif()
endif()
get_filename_component(deb_name ${debs} NAME)
if(NOT deb_name MATCHES "^korvessa_[0-9]+\\.[0-9]+\\.[0-9]+_amd64\\.deb$")
  message(FATAL_ERROR "package file name: ${deb_name}")
endif()

# What apt reads: the run-time libraries of the plug-in and the tools, and no build-only package.
run(dpkg-deb --field ${debs} Package Architecture Section Depends)
set(control "${last_out}")
foreach(needed "Package: korvessa\n" "Architecture: amd64\n" "Section: sound\n"
    "Depends: .*libc6 \\(>= " "[ ,]libfreetype6 \\(>= " "[ ,]libsndfile1 \\(>= " "[ ,]libstdc\\+\\+6 \\(>= "
    "[ ,]libjack-jackd2-0 \\(>= ")
  if(NOT control MATCHES "${needed}")
    message(FATAL_ERROR "control fields lack '${needed}':\n${control}")
  endif()
endforeach()
if(control MATCHES "-dev[ ,\n]")
  message(FATAL_ERROR "a development package among the dependencies:\n${control}")
endif()

run(dpkg-deb -x ${debs} ${DIR}/root)
set(usr ${DIR}/root/usr)
set(doc ${usr}/share/doc/korvessa)
foreach(path lib/lxvst/korvessa.so bin/korvessa-live bin/korvessa-render bin/korvessa-snapshot bin/zksh
    share/doc/korvessa/README.md share/doc/korvessa/LICENSE share/doc/korvessa/LICENSE-DejaVu
    share/doc/korvessa/copyright share/doc/korvessa/factory-programs.txt)
  if(NOT EXISTS ${usr}/${path})
    message(FATAL_ERROR "the package lacks /usr/${path}")
  endif()
endforeach()
file(READ_SYMLINK ${usr}/lib/vst/korvessa.so link)
if(NOT link STREQUAL "../lxvst/korvessa.so")
  message(FATAL_ERROR "/usr/lib/vst/korvessa.so points to '${link}'")
endif()
# Every binary the build installs, also one added after these lines were written.
file(STRINGS ${BUILD}/packaged-binaries.txt packaged)
foreach(binary IN LISTS packaged)
  get_filename_component(name ${binary} NAME)
  file(GLOB_RECURSE found ${usr}/bin/${name} ${usr}/lib/lxvst/${name})
  if(NOT found)
    message(FATAL_ERROR "the package lacks ${name}")
  endif()
  # A build-tree run path would make the installed binary load libraries from the build machine.
  run(readelf -d ${found})
  if(last_out MATCHES "R(UN)?PATH")
    message(FATAL_ERROR "${name} keeps a run path:\n${last_out}")
  endif()
endforeach()
expect_same(${CMAKE_CURRENT_LIST_DIR}/../../assets/fonts/LICENSE-DejaVu ${doc}/LICENSE-DejaVu "the fonts' licence")
file(STRINGS ${doc}/factory-programs.txt programs REGEX "^ ?[0-9]+  ")
list(LENGTH programs count)
if(NOT count EQUAL 15 OR NOT programs MATCHES " 0  Clean;" OR NOT programs MATCHES " 9  Just Hard;")
  message(FATAL_ERROR "factory-programs.txt: ${programs}")
endif()

# The installed renderer hosts the installed plug-in, reached through the lib/vst link, and renders
# what the build tree's renderer renders with the plug-in built in.
set(settings --set 30=0.5 --set 42=0.9 --block 100)
run(${usr}/bin/korvessa-render --plugin ${usr}/lib/vst/korvessa.so ${settings} ${DIR}/hosted.wav)
run(${usr}/bin/korvessa-render ${settings} ${DIR}/installed.wav)
run(${RENDER} ${settings} ${DIR}/reference.wav)
expect_same(${DIR}/hosted.wav ${DIR}/reference.wav "the installed plug-in's render")
expect_same(${DIR}/installed.wav ${DIR}/reference.wav "the installed renderer's render")
# Named only, with no path set: the installed renderer finds the plug-in installed beside it.
run(${CMAKE_COMMAND} -E env --unset=LXVST_PATH --unset=VST_PATH HOME=${DIR}
  ${usr}/bin/korvessa-render --plugin korvessa ${settings} ${DIR}/found.wav)
expect_same(${DIR}/found.wav ${DIR}/reference.wav "the render through the plug-in found by name")

run(${usr}/bin/korvessa-snapshot --program "Just Hard" ${DIR}/installed.png)
run(${SNAPSHOT} --program "Just Hard" ${DIR}/reference.png)
expect_same(${DIR}/installed.png ${DIR}/reference.png "the installed snapshot tool's picture")

file(WRITE ${DIR}/pipe.zk "p = ZK_Soundpipe -bl 4 -b\nb = ZK_Buffer -t x\nZK_Buffer $b -l\n")
execute_process(COMMAND ${usr}/bin/zksh ${DIR}/pipe.zk RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "(^|\n)4\n")
  message(FATAL_ERROR "installed zksh: status ${rc}\n${out}\n${err}")
endif()

# The installed live program starts, reads its settings folder and reports a missing server in its
# own words (the JACK tests play through the build tree's copy of the same binary).
file(MAKE_DIRECTORY ${DIR}/config)
execute_process(COMMAND ${CMAKE_COMMAND} -E env JACK_DEFAULT_SERVER=korvessa-package-no-server
    XDG_CONFIG_HOME=${DIR}/config DISPLAY= ${usr}/bin/korvessa-live
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "error: no JACK server is running")
  message(FATAL_ERROR "installed korvessa-live without a server: status ${rc}\n${out}\n${err}")
endif()
