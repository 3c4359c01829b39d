function affinity_peak_memory (root, n, k, potential, method)
  % affinity_peak_memory (root, n, k, potential, method): run in a fresh
  % octave-cli by bench_build_affinity. Builds the point-set problem, resets
  % this process's memory high-water mark, runs one construction by METHOD
  % ('module', 'literal' or 'vectorized') and prints "peak_kb <n>": the
  % high-water mark (VmHWM of /proc/self/status) minus its value after the
  % inputs were built, in kB.
  addpath (fullfile (root, 'bench'), fullfile (root, 'build', 'mex'), fullfile (root, 'build', 'bench', 'mex'));
  args = point_set_problem (n, k, potential, 1);
  % Writing 5 to clear_refs resets VmHWM to the current resident size
  % (Linux 4.0 on); without it the baseline is the mark the inputs left.
  fid = fopen ('/proc/self/clear_refs', 'w');
  if (fid >= 0)
    fprintf (fid, '5');
    fclose (fid);
  end
  base = status_kb ('VmHWM');
  switch (method)
    case 'module'
      W = mex_build_affinity (args{:});
    case 'literal'
      W = mex_literal_build_affinity (args{:});
    case 'vectorized'
      W = affinity_vectorized (args{1:5}, args{7}, args{8}.fG, potential);
  end
  printf ('peak_kb %d\n', status_kb ('VmHWM') - base);
end

function kb = status_kb (name)
  text = fileread ('/proc/self/status');
  kb = str2double (regexp (text, [name ':\s*(\d+)'], 'tokens', 'once'){1});
end
