function t = sweep_mex_build_affinity ()
  % [W, entryNodes, entryPositions] = mex_build_affinity (F1, G1, F2, G2, F12, I12, E12, params, options)
  % Two graphs of 2 nodes, the edge 1-2 stored both ways and self-loops; all
  % four pairs candidates, numbered column-major.
  G = sparse ([1 1; 1 1]);
  F1 = [0.5 1; 2 0.25];
  F2 = [0 1.5; 2 1];
  F12 = [2 3; 5 7];
  I12 = [1 1; 2 1; 1 2; 2 2];
  E12 = [1 3; 2 4];
  params = struct ('fG', 1);
  options = struct ('normalization', 'D1D2', 'cliqueModeString', 'log_linear', 'nbIter', 2, ...
                    'n1n2', [2 2]);
  t.inputs = {'F1', 'G1', 'F2', 'G2', 'F12', 'I12', 'E12', 'params', 'options'};
  % the second form: two feature layers, int32 candidates, a path graph of 3
  % nodes against 2, every pair a candidate
  G3 = sparse ([0 1 0; 1 0 1; 0 1 0]);
  [a, b] = ndgrid (1:3, 1:2);
  t.forms = {{F1, G, F2, G, F12, I12, E12, params, options}
             {cat(3, full(G3) + 1, 2 * full(G3)), G3, cat(3, [1 2; 3 4], [0 1; 1 0]), sparse([0 1; 1 0]), ...
              reshape(1:12, 3, 2, 2), int32([a(:) b(:)]), reshape(1:6, 3, 2), struct('fG', [1; 0.5]), ...
              struct('normalization', 'D2', 'cliqueModeString', 'binary')}};
  t.outputs = 3;
  args = t.forms{1};
  with = @(varargin) set_args (args, varargin{:});
  opt = @(varargin) struct ('normalization', 'none', varargin{:});
  t.extra = {
    'I12 graph-1 node one above n1',  with(6, [I12(1:3,:); 3 2])
    'I12 graph-2 node one above n2',  with(6, [I12(1:3,:); 2 3])
    'I12 node 0',                     with(6, [0 1; I12(2:4,:)])
    'I12 node -1',                    with(6, [I12(1:3,:); 2 -1])
    'I12 node 2^31',                  with(6, [I12(1:3,:); 2^31 2])
    'I12 node NaN',                   with(6, [I12(1:3,:); NaN 2])
    'I12 int32 intmin',               with(6, int32([I12(1:3,:); -2^31 2]))
    'I12 one column',                 with(6, I12(:,1))
    'I12 three columns',              with(6, [I12 I12(:,1)])
    'I12 empty, W 0 x 0',             with(6, zeros(0, 2))
    'I12 2^31 x 0',                   with(6, zeros(2^31, 0))
    'I12 above n1n2 only',            with(6, [I12(1:3,:); 2 2], 9, opt('n1n2', [1 2]))
    'E12 number n12 + 1',             with(7, [1 3; 2 5])
    'E12 number 0.5',                 with(7, [0.5 3; 2 4])
    'E12 number -1',                  with(7, [1 3; -1 4])
    'E12 NaN',                        with(7, [1 3; NaN 4])
    'E12 Inf',                        with(7, [1 Inf; 2 4])
    'E12 2^53',                       with(7, [1 3; 2 2^53])
    'E12 out of order',               with(7, [2 3; 1 4])
    'E12 repeated number',            with(7, [1 1; 2 4])
    'E12 one row short',              with(7, E12(1,:))
    'E12 3 x 2',                      with(7, [E12; 0 0])
    'G1 2 x 3',                       with(2, sparse(2, 3))
    'G1 3 x 3, F1 2 x 2',             with(2, sparse(ones(3)))
    'G1 2^31 x 1',                    with(2, sparse(2^31, 1))
    'G1 2^48 x 2',                    with(2, sparse(2^48, 2))
    'G2 without edges',               with(4, sparse(2, 2))
    'G1 full',                        with(2, full(G))
    'G1 logical',                     with(2, G != 0)
    'F1 one layer, F2 two',           with(3, cat(3, F2, F2))
    'F1 two layers, F2 one',          with(1, cat(3, F1, F1))
    'F1 0 x 0 x 2^31',                with(1, zeros(0, 0, 2^31))
    'F12 0 x 0 x 2^31',               with(5, zeros(0, 0, 2^31))
    'F12 2 x 1',                      with(5, F12(:,1))
    'F1 NaN and Inf',                 with(1, [NaN Inf; -Inf 1])
    'fG missing',                     with(8, struct('fg', 1))
    'fG empty',                       with(8, struct('fG', []))
    'fG two layers, nF 1',            with(8, struct('fG', [1 2]))
    'params 0 x 0 struct',            with(8, params([]))
    'params 2 x 1',                   with(8, [params; params])
    'options not a struct',           with(9, 1)
    'options 0 x 0 struct',           with(9, options([]))
    'normalization missing',          with(9, rmfield(options, 'normalization'))
    'normalization d1',               with(9, opt('normalization', 'd1'))
    'normalization iterative, no nbIter', with(9, rmfield(setfield(options, 'normalization', 'iterative'), 'nbIter'))
    'iterative nbIter 0',             with(9, setfield(setfield(options, 'normalization', 'iterative'), 'nbIter', 0))
    'iterative nbIter 3',             with(9, setfield(setfield(options, 'normalization', 'iterative'), 'nbIter', 3))
    'iterative nbIter -1',            with(9, setfield(setfield(options, 'normalization', 'iterative'), 'nbIter', -1))
    'iterative nbIter NaN',           with(9, setfield(setfield(options, 'normalization', 'iterative'), 'nbIter', NaN))
    'normalization none',             with(9, opt())
    'normalization D1',               with(9, opt('normalization', 'D1'))
    'cliqueModeString LOG_LINEAR',    with(9, opt('cliqueModeString', 'LOG_LINEAR'))
    'cliqueModeString L1',            with(9, opt('cliqueModeString', 'L1'))
    'cliqueModeString edges',         with(9, opt('cliqueModeString', 'edges'))
    'cliqueModeString additive',      with(9, opt('cliqueModeString', 'additive'))
    'n1n2 larger than the graphs',    with(9, opt('n1n2', [3 3]))
    'n1n2 smaller than the graphs',   with(9, opt('n1n2', [1 1]))
    'n1n2 negative',                  with(9, opt('n1n2', [-1 2]))
    'n1n2 2^31',                      with(9, opt('n1n2', [2^31 2]))
    'n1n2 three values',              with(9, opt('n1n2', [2 2 2]))
    'n1n2 int8',                      with(9, opt('n1n2', int8([2 2])))
    'eight inputs',                   args(1:8)
  };
end

function args = set_args (args, varargin)
  % args with args{k} = v for each pair k, v that follows
  for p = 1:2:numel (varargin)
    args{varargin{p}} = varargin{p+1};
  end
end
