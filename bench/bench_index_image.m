function bench_index_image ()
  % Times the index utilities and palette2rgb against the Octave code a user
  % would otherwise write, on the same data in one run, checks that the
  % results agree, and prints the speedups (peer time / module time, above 1
  % when the module is faster):
  %   mex_linear_to_subs  vs ind2sub, 1e7 indices (double and int32), two outputs
  %   mex_group_members   vs accumarray with a sorting cell function, and vs
  %                       sort + accumarray + mat2cell; 1e7 labels, K = 1000
  %   mex_lower_check     vs istril, lower triangle with 1e7 stored entries
  %                       (so that neither side stops early)
  %   mex_next_selected   vs s - 1 + find (flags(order(s:end)), 1), 1e7 indices,
  %                       the only set flag 100 positions before the end
  %   palette2rgb         vs uint8 (255 * ind2rgb (X, map)), 4000 x 4000 image,
  %                       256 colours, double and uint8 pixels
  % The column "floor" is the time the host alone takes to create, fill and
  % hand back outputs of the module's size (bench_output_floor), the least
  % that any module returning them costs. mex_linear_to_subs and palette2rgb
  % split their elements over threads: a second table gives their times on
  % one thread (GM_THREADS=1) and on every core, and the speedup between
  % them; the first table's module times are on every core. Their time is
  % mostly the host's cost of returning the outputs (the floor), so no
  % bandwidth is given. Best of several runs each; about a minute in all,
  % most of it in the peers.
  %
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON:
  %   octave-cli --no-history --eval "addpath('bench'); bench_index_image"
  root = bench_paths ('reference');
  rand ('state', 1);
  n = 1e7;
  results = {};
  threads = {};

  % linear indices to subscripts
  p = 3000;
  q = ceil (n / p);
  ind = randi (p * q, n, 1);
  for cls = {'double', 'int32'}
    x = cast (ind, cls{1});
    [r1, c1] = mex_linear_to_subs ([p q], x);
    [r2, c2] = ind2sub ([p q], x);
    check (isequal (r1, r2) && isequal (c1, c2) && strcmp (class (r1), cls{1}), 'mex_linear_to_subs');
    [t_one, t_mex] = thread_times (@() two_outputs (@mex_linear_to_subs, [p q], x));
    t_peer = best_time (@() two_outputs (@ind2sub, [p q], x));
    t_floor = best_time (@() two_outputs (@bench_output_floor, x));
    results(end+1,:) = {['mex_linear_to_subs ' cls{1}], t_mex, 'ind2sub', t_peer, t_floor};
    threads(end+1,:) = {['mex_linear_to_subs ' cls{1}], t_one, t_mex, t_floor};
  end
  clear ind x r1 c1 r2 c2;

  % grouping by label
  K = 1000;
  labels = randi (K, n, 1);
  [g1, n1] = mex_group_members (labels);
  [g2, n2] = sort_groups (labels, K);
  check (isequal (g1, g2) && isequal (n1, n2), 'mex_group_members');
  t_mex = best_time (@() two_outputs (@mex_group_members, labels));
  t_accum = best_time (@() accumarray (labels, (1:n)', [K 1], @(v) {sort(v)}));
  t_sort = best_time (@() sort_groups (labels, K));
  results(end+1,:) = {'mex_group_members', t_mex, 'accumarray', t_accum, NaN};
  results(end+1,:) = {'mex_group_members', t_mex, 'sort', t_sort, NaN};
  clear labels g1 g2;

  % lower-triangle check
  L = affinity_lower (1e6, 10);
  check (mex_lower_check (L) == 1 && istril (L), 'mex_lower_check');
  t_mex = best_time (@() mex_lower_check (L));
  t_peer = best_time (@() istril (L));
  results(end+1,:) = {sprintf('mex_lower_check nnz %.2g', nnz (L)), t_mex, 'istril', t_peer, NaN};
  clear L;

  % next selected position
  order = int32 (randperm (n));
  flags = false (n, 1);
  flags(order(end - 100)) = true;
  s = 1;
  check (mex_next_selected (flags, order, s) == n - 100 ...
         && s - 1 + find (flags(order(s:end)), 1) == n - 100, 'mex_next_selected');
  t_mex = best_time (@() mex_next_selected (flags, order, s));
  t_peer = best_time (@() s - 1 + find (flags(order(s:end)), 1));
  results(end+1,:) = {'mex_next_selected', t_mex, 'find', t_peer, NaN};
  clear order flags;

  % indexed image to RGB
  map = rand (256, 3);
  X = randi (256, 4000, 4000);
  for cls = {'double', 'uint8'}
    if (strcmp (cls{1}, 'uint8'))
      X = uint8 (X - 1);
    end
    rgb = palette2rgb (X, map);
    check (isequal (rgb, palette2rgb_literal (X, map)) ...
           && isequal (rgb, uint8 (255 * ind2rgb (X, map))), 'palette2rgb');
    [t_one, t_mex] = thread_times (@() palette2rgb (X, map));
    t_peer = best_time (@() uint8 (255 * ind2rgb (X, map)));
    t_floor = best_time (@() bench_output_floor (rgb));
    results(end+1,:) = {['palette2rgb ' cls{1}], t_mex, 'ind2rgb+uint8', t_peer, t_floor};
    threads(end+1,:) = {['palette2rgb ' cls{1}], t_one, t_mex, t_floor};
  end

  printf ('%-28s %10s  %-14s %10s %9s  %10s\n', 'module', 'module ms', 'peer', 'peer ms', ...
          'speedup', 'floor ms');
  for k = 1:rows (results)
    [name, t_mod, peer, t_peer, t_floor] = results{k,:};
    printf ('%-28s %10.2f  %-14s %10.2f %8.2fx  %10s\n', name, 1e3 * t_mod, peer, 1e3 * t_peer, ...
            t_peer / t_mod, ifelse_text (isnan (t_floor), '-', sprintf ('%.2f', 1e3 * t_floor)));
  end

  printf ('\non 1 thread and on all %d cores\n', nproc ());
  printf ('%-28s %10s %10s %16s %10s\n', 'module', '1 thread', 'all cores', 'speedup threads', ...
          'floor ms');
  for k = 1:rows (threads)
    [name, t_one, t_all, t_floor] = threads{k,:};
    printf ('%-28s %10.2f %10.2f %15.2fx %10.2f\n', name, 1e3 * t_one, 1e3 * t_all, t_one / t_all, ...
            1e3 * t_floor);
  end
end

function two_outputs (f, varargin)
  % f called for two outputs, as a caller wanting both would.
  [a, b] = f (varargin{:});
end

function [groups, counts] = sort_groups (labels, K)
  % Positions grouped by label with a stable sort.
  [~, idx] = sort (labels);
  counts = accumarray (labels, 1, [K 1]);
  groups = mat2cell (idx, counts, 1);
end

function check (ok, name)
  if (! ok)
    error ('bench_index_image: %s disagrees with its peer', name);
  end
end

function s = ifelse_text (c, a, b)
  if (c)
    s = a;
  else
    s = b;
  end
end
