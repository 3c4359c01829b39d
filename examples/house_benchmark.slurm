#!/bin/bash
# The CMU House benchmark as a Slurm job array: each task runs one shard
# of the problems over the CPUs Slurm gives it and writes its part into
# build/house/parts; a job after the array merges the parts into the table
# and the plot, the same as one run on one machine. From the repository
# root of a build on a shared file system:
#   jobs=$(sbatch --parsable --array=1-8 examples/house_benchmark.slurm)
#   sbatch --dependency=afterok:$jobs examples/house_benchmark.slurm merge
# Other options of house_benchmark go into HOUSE_OPTIONS, the same for
# every job, e.g. HOUSE_OPTIONS="'data', '/data/house/label'". PBS, SGE and
# HTCondor arrays run the same two commands with their own task index.
#SBATCH --job-name=house_benchmark
#SBATCH --cpus-per-task=8
#SBATCH --time=00:20:00
#SBATCH --output=house_benchmark_%A_%a.out
set -euo pipefail
cd "${SLURM_SUBMIT_DIR:-.}"
options=${HOUSE_OPTIONS:+, $HOUSE_OPTIONS}
if [ "${1:-}" = merge ]; then
  call="house_benchmark ('merge', true$options)"
else
  call="house_benchmark ('shard', [$SLURM_ARRAY_TASK_ID $SLURM_ARRAY_TASK_COUNT]$options)"
fi
exec octave-cli --no-history --eval "addpath ('examples/matching'); $call;"
