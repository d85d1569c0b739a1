# Sourced by the build scripts: sets $jobs, the number of compiles run at once, to PENDLOW_JOBS
# when it is set (a whole number from 1), otherwise to the number of cores.
if [ -n "${PENDLOW_JOBS:-}" ]; then
  case "$PENDLOW_JOBS" in
    '' | *[!0-9]* | 0*) echo "PENDLOW_JOBS must be a whole number from 1, not '$PENDLOW_JOBS'" >&2; exit 2 ;;
  esac
  jobs="$PENDLOW_JOBS"
else
  jobs="$(nproc 2>/dev/null || echo 2)"
fi
