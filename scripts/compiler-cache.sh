# Sourced by the build scripts: compiles through ccache where it is installed, so
# a second run of the test command, in this clone or a fresh clone in the same
# folder, compiles only what changed. Paths are taken relative to the clone and the
# build folder is left out of the hash; a fresh clone's headers are new, and
# precompiled headers carry their macros, which ccache only trusts when told to.
# A clone in another folder compiles anew: the precompiled headers hold their
# folder, and every file compiled with them hashes them.
compiler_cache=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-include_file_mtime,include_file_ctime,time_macros,pch_defines}"
  compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
